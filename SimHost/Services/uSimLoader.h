// The host's loader: one table of exports per service library, reached through the program's LoadLibraryEx.
// A process has one loader at a time. Any thread may use it, and no lock is held while an export runs.
//
//     Loader.Provide<HostExport::Scaleby>(HostLibrary::SysAPIs, [](TWindowHandle, int) { return 1; });
//     Loader.ProvideObject<HostExport::AccountMngIntf>(HostLibrary::CoreObjects, Accounts);
//     Loader.SetOffered(HostExport::GetLocker, false);
#pragma once

#include "uHostExports.h"
#include "uText.h"
#include "uThreads.h"

#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>

namespace Vantrel::Sim {

class THostLoader {
public:
    THostLoader();
    ~THostLoader();
    THostLoader(const THostLoader&) = delete;
    THostLoader& operator=(const THostLoader&) = delete;

    // Adds the export to the library, or replaces it. What the body refers to must outlive its callers.
    template <const auto& Export, class TBody>
    void Provide(const char* Library, TBody Body) {
        using TEntry = TEntryPoint<Export, std::remove_cvref_t<decltype(Export)>>;
        Add(Library, Export.Name, reinterpret_cast<void*>(&TEntry::Call),
            std::make_shared<typename TEntry::TBody>(std::move(Body)));
    }

    // An export that hands out the same object every time.
    template <const auto& Export, class T>
    void ProvideObject(const char* Library, Ref<T> Object) {
        Provide<Export>(Library, [Object = std::move(Object)](auto& Result) { Result = Object; });
    }

    // What is not offered is missing to whoever asks next. It may be switched off before it is provided.
    void SetOffered(const char* Library, bool Offered);
    template <class TSignature>
    void SetOffered(TExport<TSignature> Export, bool Offered) {
        SetExportOffered(Export.Name, Offered);
    }
    void SetAllOffered(bool Offered);

    // The hook runs on the caller's thread before each call of the export: it may count, wait or throw.
    template <class TSignature>
    void Intercept(TExport<TSignature> Export, TCall Hook) {
        SetHook(Export.Name, std::move(Hook));
    }

    // What LoadLibraryEx answers.
    TModule* FindLibrary(const char* Library);

private:
    class TLibrary;

    struct TExportEntry {
        const TLibrary* Library = nullptr;
        void* Address = nullptr;
        std::shared_ptr<void> Body;
        TCall Hook;
        bool Offered = true;
    };

    // An export is a plain function, so each gets one of its own that finds its body again by name.
    template <const auto& Export, class TExportType>
    struct TEntryPoint;
    template <const auto& Export, class R, class... TArgs>
    struct TEntryPoint<Export, TExport<R(TArgs...)>> {
        using TBody = std::function<R(TArgs...)>;

        static R Call(TArgs... Args) {
            const auto Body = std::static_pointer_cast<TBody>(Enter(Export.Name));
            return Body ? (*Body)(std::forward<TArgs>(Args)...) : R();
        }
    };

    static std::shared_ptr<void> Enter(const char* Name);
    void Add(const char* Library, const char* Name, void* Address, std::shared_ptr<void> Body);
    void SetExportOffered(const char* Name, bool Offered);
    void SetHook(const char* Name, TCall Hook);
    TLibrary& LibraryNamed(const char* Library);

    std::mutex FGuard;
    bool FAllOffered = true;
    TTextMap<std::unique_ptr<TLibrary>> FLibraries;
    TTextMap<TExportEntry> FExports;
};

} // namespace Vantrel::Sim
