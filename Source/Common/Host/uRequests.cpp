/*
 * Gets request objects from the host's factory and sends them synchronously, turning a missing
 * container or factory, a failed send or a nonzero result code into an empty reference.
 */
#include "uRequests.h"

#include "uHostEntries.h"
#include "uLogs.h"

namespace Vantrel {

Ref<IInterface> CreateRequestObject(int FunctionNo) {
    const auto Container = TBizContnrEntry::Instance().BizContnrIntf();
    const auto Factory = Container ? Container->GetRequestFactory() : nullptr;
    Ref<IInterface> Request;
    // CreateRequest hands the object back through its argument, which is passed on only when the
    // call returns 0.
    return Factory && Factory->CreateRequest(FunctionNo, Request) == 0 ? Request : nullptr;
}

Ref<IDataList> ValidReply(IRequestData_Std& Request) {
    return Request.ResultCode() == 0 ? Request.ResultData() : nullptr;
}

Ref<IDataList> SendAndWait(IRequestData_Std& Request, int FunctionNo, std::string_view LogSource) {
    if (Request.SendSync(RequestTimeOutMs) != 0)
        return nullptr;
    DebugLogFmt(LogSource, "%d结果返回...", FunctionNo);
    auto Reply = ValidReply(Request);
    if (Reply)
        DebugLogFmt(LogSource, "count=%d", Reply->GetCount());
    return Reply;
}

} // namespace Vantrel
