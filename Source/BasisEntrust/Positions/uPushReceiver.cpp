#include "uPushReceiver.h"

#include "uCodeTables.h"
#include "uFutureLogicIntf.h"
#include "uHoldFormulas.h"
#include "uHostEntries.h"
#include "uLogs.h"
#include "uMessages.h"
#include "uPositionIntf.h"
#include "uStockLogicIntf.h"
#include "uSystemFunc.h"
#include "uWorkThreads.h"

#include <algorithm>

namespace Vantrel::Basis {

namespace {

constexpr std::string_view LogSource = "THoldBasketList";

// A burst of parked pushes reaches the book's thread in portions of this size.
constexpr int DrainPortion = 101;
// Futures order pushes that found no order; enough for every order that a package sends at once.
constexpr std::size_t MaxUnclaimed = 64;

// Shared by the books of all account pairs.
class TBookThread final : public TAPCWorkThread {
public:
    TBookThread() : TAPCWorkThread("position book", TThreadPriority::Highest) {}
};

TThreadHandle GetWorkThread() {
    return TAPCWorkThread::ThreadOfClass<TBookThread>();
}

// An order that the host drops from its list stays in the book.
bool IsEntrustChange(TChangeKind Kind) {
    return Kind <= TChangeKind::Refresh && Kind != TChangeKind::Deleted;
}

void LogFundEntrust(std::string_view Label, IFundEntrustRecord& Record) {
    DebugLogFmt(LogSource, "%s%s entrustno=%s status=%s", Label, Record.GetStockCode(), Record.GetEntrustNo(),
                Record.GetEntrustStatus());
}

} // namespace

TPushReceiver::TPushReceiver(IHoldBasketList& Book, IBasisControllor& Controllor, TPushRoute& Route)
    : FBook(Book), FControllor(Controllor), FRoute(Route), FParked(GetCoreObjectEntry().NewChangeActionList()) {
}

// Registrations

void TPushReceiver::RegisterPushHandlers() {
    if (FHasLeft)
        return;
    if (!FHearsFund && FControllor.GetStockLogic()) {
        FHearsFund = true;
        FRoute.HearFunds(FControllor);
        ReadFundEntrusts();
        AddFundPushHandler();
    }
    if (const auto Logic = FHearsFutures ? nullptr : FControllor.GetFutureLogic()) {
        FHearsFutures = true;
        FRoute.HearFutures(FControllor);
        OnFutureEntrustChange(TChangeKind::Refresh, Logic->GetEntrustList().Get());
        FControllor.AddFutureLogicNotify(TDataKind::Holdings, this,
                                         FGate.Bind<&TPushReceiver::OnFutureHoldChange>(this), 0);
        OnFutureHoldChange(TChangeKind::Refresh, Logic->GetHoldList().Get());
    }
}

// The order pushes go by the route, which stays with the host while books end and are made again; only a
// freed account takes it away.
void TPushReceiver::UnregisterPushHandlers() {
    FHasLeft = true;
    RemoveFundPushHandler();
    FControllor.RemoveFutureLogicNotify(TDataKind::Holdings, this,
                                        FGate.Bind<&TPushReceiver::OnFutureHoldChange>(this));
}

void TPushReceiver::AddFundPushHandler() {
    if (!FHasLeft)
        FControllor.AddFundLogicNotify(TDataKind::Holdings, this,
                                       FGate.Bind<&TPushReceiver::OnFundHoldChange>(this), 0);
}

void TPushReceiver::RemoveFundPushHandler() {
    FControllor.RemoveFundLogicNotify(TDataKind::Holdings, this,
                                      FGate.Bind<&TPushReceiver::OnFundHoldChange>(this));
}

// An order push that comes from now on goes to the next book.
void TPushReceiver::ShutDown() {
    UnregisterPushHandlers();
    FRoute.Detach(*this);
    FGate.Close();
    while (const auto Action = FParked ? FParked->PopAction() : std::nullopt)
        ProcessEntrustChange(Action->Kind, Action->Item.Get());
    ApplyQueued();
}

// Parking

bool TPushReceiver::GetHoldFlag() {
    const std::scoped_lock Guard(FGuard);
    return FHoldFlag || FPlacements > 0;
}

void TPushReceiver::SetHoldFlag(bool Hold) {
    const std::scoped_lock Guard(FGuard);
    FHoldFlag = Hold;
}

void TPushReceiver::AddPlacements(int Step) {
    const std::scoped_lock Guard(FGuard);
    FPlacements = std::max(FPlacements + Step, 0);
}

// The guard keeps a placement from beginning half way, whose pushes would then be let go with the earlier ones.
void TPushReceiver::DrainParked() {
    const std::scoped_lock Guard(FGuard);
    if (!FParked || GetHoldFlag())
        return;
    for (int Count = 0; Count < DrainPortion; ++Count) {
        const auto Action = FParked->PopAction();
        if (!Action)
            return;
        ProcessEntrustChange(Action->Kind, Action->Item.Get());
    }
}

// On the host's threads

// A new stock order is recorded by its placement, so its first push says nothing new.
void TPushReceiver::OnFundEntrustChange(TChangeKind Kind, IInterface* Record) {
    if (Kind == TChangeKind::Added)
        return;
    DebugLogFmt(LogSource, "OnFundEntrustChange: %d", FStatistics.PushCount.Add(1));
    if (IsParking())
        FParked->PushAction(Kind, Record);
    else
        ProcessEntrustChange(Kind, Record);
    if (const auto Order = IsDebugLogOn() ? Supports<IFundEntrustRecord>(Record) : nullptr)
        LogFundEntrust("OnFundEntrustChange code=", *Order);
}

void TPushReceiver::ProcessEntrustChange(TChangeKind Kind, IInterface* Record) {
    DebugLog(LogSource, "ProcessEntrustChange begin ");
    if (IsEntrustChange(Kind))
        Post(&TPushReceiver::OnFundEntrustChangeAPC, Kind, Record);
    DebugLog(LogSource, "ProcessEntrustChange end ");
}

void TPushReceiver::ReadFundEntrusts() {
    if (const auto Logic = FControllor.GetStockLogic())
        ProcessEntrustChange(TChangeKind::Refresh, Logic->GetEntrustList().Get());
}

void TPushReceiver::OnFutureEntrustChange(TChangeKind Kind, IInterface* Record) {
    DebugLog(LogSource, "OnFutureEntrustChange begin ");
    if (IsEntrustChange(Kind))
        Post(&TPushReceiver::OnFutureEntrustChangeAPC, Kind, Record);
    DebugLog(LogSource, "OnFutureEntrustChange end ");
}

void TPushReceiver::OnFundHoldChange(TChangeKind Kind, IInterface* Record) {
    if (Kind <= TChangeKind::Refresh)
        Post(&TPushReceiver::OnFundHoldChangeAPC, Kind, Record);
}

void TPushReceiver::OnFutureHoldChange(TChangeKind Kind, IInterface* Record) {
    DebugLog(LogSource, "OnFutureHoldChange begin ");
    if (Kind <= TChangeKind::Refresh)
        Post(&TPushReceiver::OnFutureHoldChangeAPC, Kind, Record);
    DebugLog(LogSource, "OnFutureHoldChange end ");
}

// One call on the book's thread serves every push that has come in until it starts.
void TPushReceiver::Post(TApply Apply, TChangeKind Kind, IInterface* Record) {
    if (!Record)
        return;
    const std::scoped_lock Guard(FGuard);
    FQueued.push_back({Apply, Kind, Record});
    if (FQueued.size() == 1)
        Queue([this] { ApplyQueued(); });
}

void TPushReceiver::Queue(TCall Work) {
    QueueAPCProc(GetWorkThread(), FGate.Guard(std::move(Work)));
}

// The mark is queued past the gate, since the thread outlives every book.
void TPushReceiver::AwaitQueued() {
    constexpr int RoundMs = 10;
    const auto Reached = std::make_shared<TEvent>();
    QueueAPCProc(GetWorkThread(), [Reached] { Reached->SetEvent(); });
    while (!Reached->WaitFor(RoundMs))
        ServeSentCalls();
}

// On the book's thread

void TPushReceiver::ApplyQueued() {
    std::vector<TAsyncDataProcess> Pushes;
    {
        const std::scoped_lock Guard(FGuard);
        Pushes.swap(FQueued);
    }
    for (const auto& [Apply, Kind, Record] : Pushes)
        (this->*Apply)(Kind, *Record);
}

// A push is one record or a list of them. A record that fails costs no other its turn.
template <class IRecord, class TApplyOne>
void TPushReceiver::ForEachRecord(IInterface& Pushed, TApplyOne ApplyOne) {
    const auto TryOne = [&](IRecord& Record) {
        try {
            ApplyOne(Record);
        } catch (const std::exception& Error) {
            ReportFailure(Format("处理推送异常：%s", Error.what()));
        }
    };
    if (const auto Record = Supports<IRecord>(&Pushed))
        TryOne(*Record);
    else if (const auto List = Supports<IRecordList<IRecord>>(&Pushed))
        for (const auto& Each : List->GetRecords())
            TryOne(*Each);
}

void TPushReceiver::OnFundEntrustChangeAPC(TChangeKind Kind, IInterface& Pushed) {
    const TStopwatch Stopwatch;
    DebugLogFmt(LogSource, "OnFundEntrustChangeAPC begin %s", NameIn(CHANGE_KIND_NAMES, Kind));
    ForEachRecord<IFundEntrustRecord>(Pushed, [&](auto& Record) { ProcessFundEntrustRecord(Record); });
    const int Elapsed = Stopwatch.ElapsedMs();
    FStatistics.APCTime.Add(Elapsed);
    DebugLogFmt(LogSource, "OnFundEntrustChangeAPC end 用时=%d", Elapsed);
}

void TPushReceiver::ProcessFundEntrustRecord(IFundEntrustRecord& Record) {
    if (IsDebugLogOn())
        LogFundEntrust("OnFundEntrustChangeAPC code=", Record);
    DispatchEntrust(Record.GetStockCode(), Record.GetStockName(), Record.GetEntrustNo(), 0, Record);
}

void TPushReceiver::OnFutureEntrustChangeAPC(TChangeKind, IInterface& Pushed) {
    DebugLog(LogSource, "OnFutureEntrustChangeAPC begin ");
    ForEachRecord<IFutureEntrustRecord>(Pushed, [&](IFutureEntrustRecord& Record) {
        const std::string EntrustNo = IntToStr(Record.GetEntrustNo());
        const int Date = Record.GetEntrustDate();
        if (DispatchEntrust(Record.GetContractCode(), Record.GetContractName(), EntrustNo, Date, Record))
            return;
        FUnclaimed.Update([&](auto& Kept) {
            if (Kept.size() == MaxUnclaimed)
                Kept.pop_front();
            Kept.push_back({Date, EntrustNo, &Record});
        });
    });
    DebugLog(LogSource, "OnFutureEntrustChangeAPC end ");
}

std::vector<Ref<IInterface>> TPushReceiver::TakeUnclaimedFutures(int Date, std::string_view EntrustNo) {
    std::vector<Ref<IInterface>> Taken;
    FUnclaimed.Update([&](auto& Kept) {
        std::erase_if(Kept, [&](TUnclaimed& Push) {
            const bool IsOfOrder = Push.Date == Date && Push.EntrustNo == EntrustNo;
            if (IsOfOrder)
                Taken.push_back(std::move(Push.Record));
            return IsOfOrder;
        });
    });
    return Taken;
}

void TPushReceiver::OnFundHoldChangeAPC(TChangeKind Kind, IInterface& Pushed) {
    const TStopwatch Stopwatch;
    DebugLog(LogSource, "OnFundHoldChangeAPC begin ");
    ForEachRecord<IFundHoldRecord>(Pushed, [&](auto& Record) { ProcessFundHoldRecord(Record); });
    // With the complete holdings in hand, the book follows them by its own deals.
    const auto Logic = Kind == TChangeKind::Refresh ? FControllor.GetStockLogic() : nullptr;
    if (Logic && Logic->GetDataState(TDataKind::Holdings) == TDataState::Loaded)
        RemoveFundPushHandler();
    const int Elapsed = Stopwatch.ElapsedMs();
    FStatistics.HoldAPCTime.Add(Elapsed);
    DebugLogFmt(LogSource, "OnFundHoldChangeAPC end 用时=%d", Elapsed);
}

void TPushReceiver::ProcessFundHoldRecord(IFundHoldRecord& Record) {
    DispatchHold(Record.GetStockCode(), Record.GetStockAccount(), WholeShares(Record.GetCurrentAmount()),
                 WholeShares(Record.GetEnableAmount()));
}

void TPushReceiver::OnFutureHoldChangeAPC(TChangeKind Kind, IInterface& Pushed) {
    const bool IsGone = Kind == TChangeKind::Deleted;
    ForEachRecord<IFutureHoldRecord>(Pushed, [&](IFutureHoldRecord& Record) {
        if (IsBasisHolding(Record))
            DispatchHold(Record.GetContractCode(), {}, IsGone ? 0 : Record.GetCurrentAmount(),
                         IsGone ? 0 : Record.GetEnableAmount());
    });
}

// An order belongs to one basket. One that the engine did not place belongs to none. A record that tells its
// date finds the order of that day, since numbers start afresh each day and may come after midnight.
bool TPushReceiver::DispatchEntrust(std::string_view Code, std::string_view Name, std::string_view EntrustNo,
                                    int Date, IInterface& Record) {
    DebugLogFmt(LogSource, "%s%s", Code, Name);
    bool Taken = false;
    for (const auto& Basket : FBook.GetBaskets())
        if ((Taken = Basket->DoEntrustUpdate(Code, EntrustNo, Date, &Record, false)))
            break;
    DebugLogFmt(LogSource, "%s End", Code);
    return Taken;
}

void TPushReceiver::DispatchHold(std::string_view Code, std::string_view Account, int Acc, int AccE) {
    for (const auto& Basket : FBook.GetBaskets())
        Basket->UpdateHold(Code, Account, Acc, AccE);
}

} // namespace Vantrel::Basis
