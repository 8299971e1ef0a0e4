#include "uLogs.h"

#include "uApplication.h"
#include "uThreads.h"

namespace Vantrel {
namespace {

// Objects that the host still holds may log after the library has stopped.
IDebug* DebugIntf() {
    return TSingleton::HasRegistry() ? GetDebugEntry().GetDebugIntf() : nullptr;
}

} // namespace

void TDebugEntry::AfterConstruction() {
    FDebug = Fetch(HostExport::GetDebugIntf);
    FTcpDebug = Fetch(HostExport::GetTcpDebugIntf);
}

Ref<ILogList> TBizLogEntry::GetLogList() const {
    return FLogList.Get([this] { return Fetch(HostExport::LogList); });
}

Ref<ILog> TBizLogEntry::GetLog(std::string_view Name) const {
    const auto List = GetLogList();
    return List ? List->GetLog(BasisLogKind, Name) : nullptr;
}

bool IsDebugLogOn() {
    return DebugIntf() != nullptr;
}

void DebugLog(std::string_view Source, std::string_view Text) {
    if (IDebug* Debug = DebugIntf())
        Debug->Write(Source, Text);
}

void ReportFailure(std::string_view Text) {
    DebugLog(ModuleName, Text);
    if (const auto Log = TSingleton::HasRegistry() ? TBizLogEntry::Instance().GetLog(ModuleName) : nullptr)
        Log->WriteText(Text, TLogLevel::Failure);
    else
        DebugPrint(Text);
}

void DebugPrint(std::string_view Text) {
    OutputDebugString(Format("Curr: %d; Main: %d; Msg: %s", CurrentThreadId(), MainThreadId(), Text));
}

} // namespace Vantrel
