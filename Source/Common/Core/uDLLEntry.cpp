#include "uDLLEntry.h"

#include "uSystemConst.h"

namespace Vantrel {

TModule* TDLLEntryBase::LoadDLL(const char* FileName) {
    // The handle of the container is held until its loader has answered.
    const auto Container = FindLoadedLibrary(TSystemConst::AppPath() + HostLibrary::BizContnr);
    TModule& Loader = Container ? *Container : MainModule();
    auto* Load = Loader.Find(HostExport::LoadLibraryEx);
    return Load ? Load(FileName) : nullptr;
}

} // namespace Vantrel
