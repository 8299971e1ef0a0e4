#include "uModules.h"

#include "uErrors.h"
#include "uFiles.h"

#include <filesystem>

#include <dlfcn.h>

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
    return FileExists(FileName) ? Open(FileName, RTLD_NOLOAD) : nullptr;
}

TModule& MainModule() {
    return Program;
}

std::string ProgramFileName() {
    return std::filesystem::read_symlink("/proc/self/exe");
}

} // namespace Vantrel
