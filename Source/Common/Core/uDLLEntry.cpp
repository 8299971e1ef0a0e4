#include "uDLLEntry.h"

#include "uSystemConst.h"

namespace Vantrel {

TModule* TDLLEntryBase::LoadDLL(const char* FileName) {
    const auto Container = FindLoadedLibrary(TSystemConst::AppPath() + HostLibrary::BizContnr);
    TModule& LoaderModule = Container ? *Container : MainModule();
    auto* Load = LoaderModule.Find(HostExport::LoadLibraryEx);
    return Load ? Load(FileName) : nullptr;
}

} // namespace Vantrel
