/*
 * Answers numbered requests with rows of texts, made by functions that are installed per number.
 * CreateRequest builds the request object. Sending it, either way, goes through Accept, which
 * records it and copies the current answer and fault, and then through Complete, which turns that
 * plan into a result code and a list. FGuard covers the table of functions alone: creators and
 * answers run without it, so they may call the service again.
 */
#include "uSimRequests.h"

#include "uSimLists.h"
#include "uSimThreads.h"

#include <algorithm>

namespace Vantrel::Sim {
namespace {

constexpr std::size_t KeptRequests = 1000;
constexpr int UnknownFunction = -2;

class TDataList : public TInterfacedObject, public virtual IDataList {
public:
    explicit TDataList(std::vector<Ref<IInterface>> Rows) : FRows(std::move(Rows)) {}

    int GetCount() override { return static_cast<int>(FRows.size()); }
    Ref<IInterface> GetItem(int Index) override { return ItemAt(FRows, Index); }

private:
    const std::vector<Ref<IInterface>> FRows;
};

} // namespace

std::string FieldOf(const TFields& Fields, std::string_view Name) {
    const auto Found = Fields.find(Name);
    return Found == Fields.end() ? std::string() : Found->second;
}

int TInfoService::CreateRequest(int FunctionNo, Ref<IInterface>& Request) {
    std::unique_lock Guard(FGuard);
    // Looking up an unknown number adds an empty entry, whose null Create then leads to
    // UnknownFunction.
    const TFunction& Function = FFunctions[FunctionNo];
    const TCreator Create = Function.Fault.Missing ? nullptr : Function.Create;
    Guard.unlock();
    Request = Create ? Create(this, FunctionNo) : nullptr;
    return Request ? 0 : UnknownFunction;
}

void TInfoService::SetCreator(int FunctionNo, TCreator Create) {
    const std::scoped_lock Guard(FGuard);
    FFunctions[FunctionNo].Create = Create;
}

TInfoService::TAnswer TInfoService::SetAnswer(int FunctionNo, TAnswer Answer) {
    const std::scoped_lock Guard(FGuard);
    return std::exchange(FFunctions[FunctionNo].Answer, std::move(Answer));
}

void TInfoService::SetRows(int FunctionNo, TRows Rows) {
    SetAnswer(FunctionNo, [Rows = std::move(Rows)](const TFields&) { return Rows; });
}

void TInfoService::SetFault(int FunctionNo, TRequestFault Fault) {
    const std::scoped_lock Guard(FGuard);
    FFunctions[FunctionNo].Fault = Fault;
}

std::vector<TSentRequest> TInfoService::Sent(int FunctionNo) {
    const std::scoped_lock Guard(FGuard);
    return FFunctions[FunctionNo].Sent;
}

void TInfoService::Stop() {
    FReplies.Discard(this);
    FReplies.Stop();
}

void TInfoService::DropPending() {
    FReplies.Discard(this);
    // A reply may already be running, so this waits until the thread has passed it and let go of
    // its callback.
    AwaitQueued(FReplies);
}

TInfoService::TPlan TInfoService::Accept(int FunctionNo, const TSentRequest& Request) {
    const std::scoped_lock Guard(FGuard);
    TFunction& Function = FFunctions[FunctionNo];
    KeepLatest(Function.Sent, Request, KeptRequests);
    return {Function.Answer, Function.Fault};
}

void TSimRequest::SendAsync(int TimeOutMs, Ref<IAsyncCallBack> CallBack) {
    const auto Plan = FService->Accept(FFunctionNo, FRequest);
    // Self keeps the request alive until the reply has run. FRequest is read only then, so the
    // sender must leave the parameters alone in the meantime.
    const auto Reply = [Self = Ref<TSimRequest>(this), Plan, TimeOutMs, CallBack = std::move(CallBack)] {
        Self->Complete(Plan, TimeOutMs);
        if (CallBack)
            CallBack->BaseAsyncCallBack(*Self);
    };
    // With a delay of 5000 and a time-out of 3000 the call falls due after 3000 ms, and Complete
    // reports NoReply.
    FService->FReplies.PostAt(Clock::Ticks() + std::min(Plan.Fault.DelayMs, TimeOutMs), Reply, FService.Get());
}

int TSimRequest::SendSync(int TimeOutMs) {
    const auto Plan = FService->Accept(FFunctionNo, FRequest);
    if (Plan.Fault.DelayMs > 0 && !TManualClock::IsActive())
        TEvent().WaitFor(std::min(Plan.Fault.DelayMs, TimeOutMs));
    Complete(Plan, TimeOutMs);
    // Tells only whether a reply came in time: a fault with ResultCode 7 and no delay gives 0 here
    // and 7 from ResultCode().
    return Plan.Fault.DelayMs < TimeOutMs ? 0 : NoReply;
}

void TSimRequest::Complete(const TInfoService::TPlan& Plan, int TimeOutMs) {
    FResultCode = Plan.Fault.DelayMs < TimeOutMs ? Plan.Fault.ResultCode : NoReply;
    FResultData = nullptr;
    if (FResultCode != 0)
        return;
    std::vector<Ref<IInterface>> Rows;
    for (TFields& Row : Plan.Answer ? Plan.Answer(FRequest.Params) : TRows())
        Rows.push_back(WrapRow(std::move(Row)));
    FResultData = Make<TDataList>(std::move(Rows));
}

} // namespace Vantrel::Sim
