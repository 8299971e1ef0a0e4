#include "uDLLEntry.h"

#include "uSystemConst.h"

namespace Vantrel {

TModule& TDLLEntryBase::GetLoaderModule() {
    const auto Container = FindLoadedLibrary(TSystemConst::AppPath() + HostLibrary::BizContnr);
    return Container ? *Container : MainModule();
}

TModule* TDLLEntryBase::LoadDLL(const char* FileName) {
    auto* Load = GetLoaderModule().Find(HostExport::LoadLibraryEx);
    return Load ? Load(FileName) : nullptr;
}

} // namespace Vantrel
