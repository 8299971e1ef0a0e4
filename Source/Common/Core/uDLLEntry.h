// The base of the entry objects, one per host library. Any thread may call them.
//
// Every call asks the host's loader for the library and looks the export up by name, so keep what it returns
// rather than calling per quote. A missing library or export gives an empty result and never an error.
#pragma once

#include "uHostExports.h"
#include "uModules.h"
#include "uSingleton.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace Vantrel {

class TDLLEntryBase : public TSingleton {
public:
    // The one that exports the loader: the host's business container once that is loaded, else its executable.
    // The container stays loaded at least as long as the result lives.
    static std::shared_ptr<TModule> GetLoaderModule();
    // Null when the host has no loader or no such library.
    static TModule* LoadDLL(const char* FileName);

    template <class TSignature>
    static TSignature* GetDLLProc(const char* FileName, TExport<TSignature> Export) {
        TModule* Module = LoadDLL(FileName);
        return Module ? Module->Find(Export) : nullptr;
    }

    template <class TSignature>
    TSignature* GetProc(TExport<TSignature> Export) const {
        return GetDLLProc(DLLFileName(), Export);
    }

protected:
    virtual const char* DLLFileName() const = 0;

    // Calls an export; R() when it is missing.
    template <class R, class... TParams, class... TArgs>
    R Call(TExport<R(TParams...)> Export, TArgs&&... Args) const {
        auto* Proc = GetProc(Export);
        return Proc ? Proc(std::forward<TArgs>(Args)...) : R();
    }

    // Calls an export whose first argument receives an interface.
    template <class I, class... TParams, class... TArgs>
    Ref<I> Fetch(TExport<void(Ref<I>&, TParams...)> Export, TArgs&&... Args) const {
        Ref<I> Result;
        Call(Export, Result, std::forward<TArgs>(Args)...);
        return Result;
    }
};

// Gives an entry class its accessor and its library.
template <class TEntry, const char* const& FileName>
class TDLLEntry : public TDLLEntryBase {
public:
    static TEntry& Instance() { return TSingleton::Instance<TEntry>(); }

protected:
    const char* DLLFileName() const override { return FileName; }
};

} // namespace Vantrel
