// Loadable modules and their named exports. Any thread may use them.
#pragma once

#include <memory>
#include <string>

namespace Vantrel {

// The name of an export together with its signature, so that both sides of a call are checked.
template <class TSignature>
struct TExport {
    const char* Name;
};

// A shared library, or anything else that answers for named exports.
class TModule {
public:
    virtual ~TModule() = default;

    // Null when the module has no such export.
    virtual void* FindExport(const char* Name) = 0;

    template <class TSignature>
    TSignature* Find(TExport<TSignature> Export) {
        return reinterpret_cast<TSignature*>(FindExport(Export.Name));
    }
};

// The library stays loaded as long as the result lives. LoadLibrary throws EOSError; the others answer null.
std::unique_ptr<TModule> LoadLibrary(const std::string& FileName);
std::unique_ptr<TModule> TryLoadLibrary(const std::string& FileName);
std::unique_ptr<TModule> FindLoadedLibrary(const std::string& FileName);

// The program itself.
TModule& MainModule();
std::string ProgramFileName();

} // namespace Vantrel
