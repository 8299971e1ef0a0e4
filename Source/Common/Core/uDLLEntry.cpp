#include "uDLLEntry.h"

#include "uSystemConst.h"

namespace Vantrel {

std::shared_ptr<TModule> TDLLEntryBase::GetLoaderModule() {
    if (auto Container = FindLoadedLibrary(TSystemConst::AppPath() + HostLibrary::BizContnr))
        return Container;
    // The executable is never unloaded, so nothing is owned.
    return {std::shared_ptr<TModule>(), &MainModule()};
}

TModule* TDLLEntryBase::LoadDLL(const char* FileName) {
    const auto Loader = GetLoaderModule();
    auto* Load = Loader->Find(HostExport::LoadLibraryEx);
    return Load ? Load(FileName) : nullptr;
}

} // namespace Vantrel
