/*
 * Wraps the dl functions: Open turns a dlopen handle into a TSharedLibrary, whose destructor gives
 * that reference back with dlclose. The loaders differ in what they check before Open and in how
 * they report failure.
 */
#include "uModules.h"

#include "uErrors.h"
#include "uFiles.h"

#include <filesystem>

#include <dlfcn.h>
#include <link.h>

namespace Vantrel {
namespace {

class TSharedLibrary final : public TModule {
public:
    explicit TSharedLibrary(void* Handle) : FHandle(Handle) {}
    ~TSharedLibrary() override { dlclose(FHandle); }
    TSharedLibrary(const TSharedLibrary&) = delete;
    TSharedLibrary& operator=(const TSharedLibrary&) = delete;

    void* FindExport(const char* Name) override { return dlsym(FHandle, Name); }

private:
    void* FHandle;
};

std::unique_ptr<TModule> Open(const std::string& FileName, int Flags) {
    void* Handle = dlopen(FileName.c_str(), RTLD_NOW | RTLD_LOCAL | Flags);
    return Handle ? std::make_unique<TSharedLibrary>(Handle) : nullptr;
}

// Asks the loader's own list, so that the usual answer costs no look at the disk.
bool IsAnyLoadedNamed(std::string Name) {
    // A nonzero answer ends the walk and becomes the result of dl_iterate_phdr. The suffix test
    // also accepts a longer name, such as "xliba.so" for "liba.so", so it only filters and
    // RTLD_NOLOAD decides.
    const auto Matches = [](dl_phdr_info* Loaded, std::size_t, void* Wanted) {
        return std::string_view(Loaded->dlpi_name).ends_with(*static_cast<const std::string*>(Wanted)) ? 1 : 0;
    };
    return dl_iterate_phdr(Matches, &Name) != 0;
}

// A null name gives a handle to the program itself.
TSharedLibrary Program(dlopen(nullptr, RTLD_NOW));

} // namespace

std::unique_ptr<TModule> LoadLibrary(const std::string& FileName) {
    auto Library = Open(FileName, 0);
    if (!Library)
        throw EOSError(dlerror());
    return Library;
}

std::unique_ptr<TModule> TryLoadLibrary(const std::string& FileName) {
    return FileExists(FileName) ? Open(FileName, 0) : nullptr;
}

std::unique_ptr<TModule> FindLoadedLibrary(const std::string& FileName) {
    // RTLD_NOLOAD loads nothing, but the handle it returns still counts as a reference.
    return IsAnyLoadedNamed(ExtractFileName(FileName)) ? Open(FileName, RTLD_NOLOAD) : nullptr;
}

TModule& MainModule() {
    return Program;
}

std::string ProgramFileName() {
    return std::filesystem::read_symlink("/proc/self/exe");
}

} // namespace Vantrel
