/*
 * Keeps libraries and exports in two tables under one lock and lets the program reach them through
 * plain function addresses. LoadLibraryEx asks the current loader for a library, whose FindExport
 * gives the address of a function. When that function is called, it comes back through Enter to
 * fetch its body by name. A body or hook replaced later therefore also acts on callers that
 * already hold the address.
 */
#include "uSimLoader.h"

#include "uErrors.h"

#include <atomic>

namespace Vantrel::Sim {
namespace {

// Exports take no context, so this is their only way back to the host.
std::atomic<THostLoader*> CurrentLoader{nullptr};

} // namespace

class THostLoader::TLibrary final : public TModule {
public:
    explicit TLibrary(THostLoader& Loader) : FLoader(Loader) {}

    // Export names are shared by all libraries, so the owner is checked too. An entry made only by
    // a switch or a hook has no owner yet and is not found.
    void* FindExport(const char* Name) override {
        const std::scoped_lock Guard(FLoader.FGuard);
        const auto Found = FLoader.FExports.find(std::string_view(Name));
        if (Found == FLoader.FExports.end())
            return nullptr;
        const TExportEntry& Entry = Found->second;
        return Entry.Library == this && Entry.Offered ? Entry.Address : nullptr;
    }

    bool HasExports = false;
    bool Offered = true;

private:
    THostLoader& FLoader;
};

THostLoader::THostLoader() {
    THostLoader* None = nullptr;
    // The exchange succeeds only from null, so a second loader does not displace the first.
    Assert(CurrentLoader.compare_exchange_strong(None, this), "A process has one host at a time");
}

THostLoader::~THostLoader() {
    CurrentLoader = nullptr;
}

void THostLoader::SetOffered(const char* Library, bool Offered) {
    const std::scoped_lock Guard(FGuard);
    LibraryNamed(Library).Offered = Offered;
}

void THostLoader::SetAllOffered(bool Offered) {
    const std::scoped_lock Guard(FGuard);
    FAllOffered = Offered;
}

TModule* THostLoader::FindLibrary(const char* Library) {
    const std::scoped_lock Guard(FGuard);
    const auto Found = FLibraries.find(std::string_view(Library));
    if (!FAllOffered || Found == FLibraries.end())
        return nullptr;
    // A library known only through SetOffered has no exports and counts as missing. The pointer
    // stays owned by the loader.
    return Found->second->HasExports && Found->second->Offered ? Found->second.get() : nullptr;
}

std::shared_ptr<void> THostLoader::Enter(const char* Name) {
    THostLoader* Loader = CurrentLoader;
    if (!Loader)
        return nullptr;
    std::unique_lock Guard(Loader->FGuard);
    const auto Found = Loader->FExports.find(std::string_view(Name));
    if (Found == Loader->FExports.end())
        return nullptr;
    // The copy shares ownership of the body, so replacing it does not destroy it under a running
    // call. The guard is released before the hook, which may then wait or use the loader itself.
    const TExportEntry Entry = Found->second;
    Guard.unlock();
    if (Entry.Hook)
        Entry.Hook();
    return Entry.Body;
}

void THostLoader::Add(const char* Library, const char* Name, void* Address, std::shared_ptr<void> Body) {
    const std::scoped_lock Guard(FGuard);
    TLibrary& Owner = LibraryNamed(Library);
    Owner.HasExports = true;
    // An existing entry keeps its hook and its switch. Providing the name for another library
    // moves it there, and the former one no longer finds it.
    TExportEntry& Entry = FExports[Name];
    Entry.Library = &Owner;
    Entry.Address = Address;
    Entry.Body.swap(Body); // the former body ends outside the guard
}

void THostLoader::SetExportOffered(const char* Name, bool Offered) {
    const std::scoped_lock Guard(FGuard);
    FExports[Name].Offered = Offered;
}

void THostLoader::SetHook(const char* Name, TCall Hook) {
    const std::scoped_lock Guard(FGuard);
    FExports[Name].Hook.swap(Hook);
}

THostLoader::TLibrary& THostLoader::LibraryNamed(const char* Library) {
    // The caller holds FGuard. Libraries are held by pointer because export entries store their
    // addresses.
    auto& Slot = FLibraries[Library];
    if (!Slot)
        Slot = std::make_unique<TLibrary>(*this);
    return *Slot;
}

} // namespace Vantrel::Sim

// Nothing in the program calls it; it is linked in because it shares this file with the loader.
extern "C" Vantrel::TModule* LoadLibraryEx(const char* FileName) {
    Vantrel::Sim::THostLoader* Loader = Vantrel::Sim::CurrentLoader;
    return Loader && FileName ? Loader->FindLibrary(FileName) : nullptr;
}
