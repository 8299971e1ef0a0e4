/*
 * Carries the order and holding pushes of the stock and futures accounts to the bond records. The
 * host's callbacks only filter by kind of change and queue the item; ApplyNext later takes the
 * entries out in the order they came and hands each to its APC method, which finds the records by
 * code. Connect has to run before pushes arrive, and it also feeds in the futures lists as they
 * stand. ShutDown ends the subscriptions and applies what is still queued on its caller's thread.
 */
#include "uPushFeed.h"

#include "uBasisCommon.h"
#include "uClock.h"
#include "uCodeTables.h"
#include "uLegTiming.h"
#include "uLogs.h"
#include "uMath.h"
#include "uSystemFunc.h"
#include "uWorkThreads.h"

namespace Vantrel::Bond {
namespace {

// A class of its own because Queue picks its worker by type, so pushes are applied on this thread
// and not in the host's callback.
class TRecordThread final : public TAPCWorkThread {
public:
    TRecordThread() : TAPCWorkThread("bond records", TThreadPriority::Highest) {}
};

template <class... TArgs>
void Trace(std::string_view Pattern, const TArgs&... Args) {
    if (IsDebugLogOn())
        TBasisCommon::Log(Format(Pattern, Args...));
}

// Checks the log itself, although Trace does too, so that the order's getters are not called when
// debug logging is off.
void TraceOrder(std::string_view Step, IStockEntrustRecord& Order) {
    if (IsDebugLogOn())
        Trace("%s code=%s entrustno=%s status=%s", Step, Order.GetStockCode(), Order.GetEntrustNo(),
              Order.GetEntrustStatus());
}

// Depends on the declaration order of TChangeKind: a kind declared after Refresh is dropped, so a
// new kind's place in the enum decides whether it is applied.
bool ChangesHolding(TChangeKind Kind) {
    return Kind <= TChangeKind::Refresh;
}

// A deleted order is not queued, so the records keep what they know of it. A deleted holding does
// pass, and for futures it counts as zero.
bool ChangesOrder(TChangeKind Kind) {
    return ChangesHolding(Kind) && Kind != TChangeKind::Deleted;
}

// A push carries one record or a whole list. A record that cannot be applied must not cost the others theirs.
template <class IRecord, class IList, class TApply>
void ForEachPushed(IInterface* Item, TApply Apply) {
    // Stays empty when the item is neither a record nor a list, and then nothing is applied.
    std::vector<Ref<IRecord>> Pushed;
    if (const auto Record = Supports<IRecord>(Item))
        Pushed.push_back(Record);
    else if (const auto List = Supports<IList>(Item))
        Pushed = List->GetRecords();

    for (const auto& Record : Pushed) {
        try {
            Apply(*Record);
        } catch (const std::exception& Error) {
            ReportFailure(Format("处理推送数据失败：%s", Error.what()));
        }
    }
}

} // namespace

void TPushFeed::Connect() {
    if (!FControllor)
        return;

    // An account that is not there yet is left for a later call, and one already connected is not
    // subscribed twice.
    if (const auto Account = FControllor->GetStockAccount(); Account && Account != FStockAccount) {
        FStockAccount = Account;
        // Set before subscribing, because applying an order push reads the ID.
        FStockAccountID.Set(Account->GetAccountID());
        FControllor->AddStockNotify(TDataKind::Entrusts, this,
                                    FGate.Bind<&TPushFeed::OnFundEntrustChange>(this));
        FControllor->AddStockNotify(TDataKind::Holdings, this, FGate.Bind<&TPushFeed::OnFundHoldChange>(this));
    }

    if (const auto Account = FControllor->GetFutuAccount(); Account && Account != FFutuAccount) {
        FFutuAccount = Account;
        FFutuAccountID.Set(Account->GetAccountID());
        FControllor->AddFutuNotify(TDataKind::Entrusts, this,
                                   FGate.Bind<&TPushFeed::OnFutureEntrustChange>(this));
        FControllor->AddFutuNotify(TDataKind::Holdings, this, FGate.Bind<&TPushFeed::OnFutureHoldChange>(this));
        // Comes after subscribing, so that a change made while the lists are read still arrives as
        // a push.
        Reread();
    }
}

// Goes through the same callbacks as a push, so the lists are queued and applied in turn with the
// others. Without an account or its logic it does nothing.
void TPushFeed::Reread() {
    if (const auto Logic = FFutuAccount ? FFutuAccount->GetFutureBizLogic() : nullptr) {
        OnFutureEntrustChange(TChangeKind::Refresh, Logic->GetEntrustList().Get());
        OnFutureHoldChange(TChangeKind::Refresh, Logic->GetHoldList().Get());
    }
}

void TPushFeed::ShutDown() {
    // Clearing the pointer first makes a second call return at once and any later Connect do
    // nothing.
    IVantrelControllor* Controllor = std::exchange(FControllor, nullptr);
    if (!Controllor)
        return;
    Controllor->RemoveStockNotify(TDataKind::Entrusts, this, FGate.Bind<&TPushFeed::OnFundEntrustChange>(this));
    Controllor->RemoveFutuNotify(TDataKind::Entrusts, this,
                                 FGate.Bind<&TPushFeed::OnFutureEntrustChange>(this));
    Controllor->RemoveStockNotify(TDataKind::Holdings, this, FGate.Bind<&TPushFeed::OnFundHoldChange>(this));
    Controllor->RemoveFutuNotify(TDataKind::Holdings, this, FGate.Bind<&TPushFeed::OnFutureHoldChange>(this));
    FGate.Close();
    // Runs after unsubscribing and before the accounts are let go. It ends when ApplyNext finds
    // the queue empty.
    while (ApplyNext()) {
    }
    FStockAccount = nullptr;
    FFutuAccount = nullptr;
}

void TPushFeed::OnFundEntrustChange(TChangeKind Kind, IInterface* Item) {
    Trace("ProcessEntrustChange begin ");
    if (ChangesOrder(Kind))
        Queue(&TPushFeed::OnFundEntrustChangeAPC, Kind, Item);
    Trace("ProcessEntrustChange end ");
    if (const auto Order = IsDebugLogOn() ? Supports<IStockEntrustRecord>(Item) : nullptr)
        TraceOrder("OnFundEntrustChange", *Order);
}

void TPushFeed::OnFutureEntrustChange(TChangeKind Kind, IInterface* Item) {
    Trace("OnFutureEntrustChange begin ");
    if (ChangesOrder(Kind))
        Queue(&TPushFeed::OnFutureEntrustChangeAPC, Kind, Item);
    Trace("OnFutureEntrustChange end ");
}

void TPushFeed::OnFundHoldChange(TChangeKind Kind, IInterface* Item) {
    if (ChangesHolding(Kind))
        Queue(&TPushFeed::OnFundHoldChangeAPC, Kind, Item);
}

void TPushFeed::OnFutureHoldChange(TChangeKind Kind, IInterface* Item) {
    Trace("OnFutureHoldChange begin ");
    if (ChangesHolding(Kind))
        Queue(&TPushFeed::OnFutureHoldChangeAPC, Kind, Item);
    Trace("OnFutureHoldChange end ");
}

void TPushFeed::Queue(TWork Work, TChangeKind Kind, IInterface* Item) {
    if (!Item)
        return;
    // The time is taken here, on arrival, so a wait in the queue does not make a push look newer.
    // The entry goes in before its ApplyNext call is queued, so that call has something to find.
    FQueue.Update([&](auto& Pushes) { Pushes.push_back({Work, Kind, Item, Clock::Now()}); });
    QueueAPCProc(TAPCWorkThread::ThreadOfClass<TRecordThread>(), FGate.Guard([this] { ApplyNext(); }));
}

bool TPushFeed::ApplyNext() {
    // Only the removal happens inside Update; the work runs after it. An empty queue gives an
    // entry without Work, which makes the result false.
    const TAsyncDataProcess Push = FQueue.Update([](auto& Pushes) {
        TAsyncDataProcess First;
        if (!Pushes.empty()) {
            First = std::move(Pushes.front());
            Pushes.pop_front();
        }
        return First;
    });
    if (Push.Work)
        (this->*Push.Work)(Push.Kind, Push.Item.Get(), Push.Came);
    return Push.Work != nullptr;
}

void TPushFeed::OnFundEntrustChangeAPC(TChangeKind Kind, IInterface* Item, TDateTime Came) {
    const TStopwatch Watch;
    Trace("OnFundEntrustChangeAPC begin %s", NameIn(CHANGE_KIND_NAMES, Kind));
    ForEachPushed<IStockEntrustRecord, IStockEntrustRecordList>(Item, [&](IStockEntrustRecord& Order) {
        TraceOrder("OnFundEntrustChangeAPC", Order);
        const std::string EntrustNo = Order.GetEntrustNo();
        bool Taken = false;
        // Uses |= so that each record with this code is offered the push, even after one has taken
        // it. With two records where only the first takes it, Taken stays true and Showing is told
        // once.
        for (const auto Records = FRecords.Find(Order.GetStockCode()); const auto& Record : *Records)
            Taken |= Record->BondOrders().TakePush(Came, Order);
        if (Taken)
            TCancelsSent::Instance().Showing(FStockAccountID.Get(), EntrustNo,
                                             EntrustStateIndexOfChar(Order.GetEntrustStatus()));
    });
    Trace("OnFundEntrustChangeAPC end 用时=%d", Watch.ElapsedMs());
}

void TPushFeed::OnFutureEntrustChangeAPC(TChangeKind, IInterface* Item, TDateTime Came) {
    Trace("OnFutureEntrustChangeAPC begin ");
    ForEachPushed<IFutuEntrustRecord, IFutuEntrustRecordSet>(Item, [&](IFutuEntrustRecord& Order) {
        bool Taken = false;
        for (const auto Records = FRecords.Find(Order.GetContractCode()); const auto& Record : *Records)
            Taken |= Record->FutuOrders().TakePush(Came, Order);
        if (Taken)
            TCancelsSent::Instance().Showing(FFutuAccountID.Get(), IntToStr(Order.GetEntrustNo()),
                                             Order.GetStatusIndex());
    });
    Trace("OnFutureEntrustChangeAPC end ");
}

void TPushFeed::OnFundHoldChangeAPC(TChangeKind, IInterface* Item, TDateTime) {
    const TStopwatch Watch;
    Trace("OnFundHoldChangeAPC begin ");
    ForEachPushed<IStockHoldRecord, IStockHoldRecordList>(Item, [this](IStockHoldRecord& Hold) {
        // The fraction is cut, not rounded: 1000.9 becomes 1000.
        TakeAccountHold(TLeg::Spot, Hold.GetStockCode(), Narrow<int>(Hold.GetCurrentAmount().Trunc()));
    });
    Trace("OnFundHoldChangeAPC end 用时=%d", Watch.ElapsedMs());
}

void TPushFeed::OnFutureHoldChangeAPC(TChangeKind Kind, IInterface* Item, TDateTime) {
    ForEachPushed<IFutuHoldRecord, IFutuHoldRecordSet>(Item, [&](IFutuHoldRecord& Hold) {
        // A deleted record counts as 0 whatever amount it still carries: one deleted while showing
        // 5 is passed on as 0.
        if (IsBasisHolding(Hold))
            TakeAccountHold(TLeg::Futures, Hold.GetContractCode(),
                            Kind == TChangeKind::Deleted ? 0 : Hold.GetCurrentAmount());
    });
}

// Each record with the code gets the whole account amount, not a share: with 8 held and two
// records on one contract, both are given 8.
void TPushFeed::TakeAccountHold(TLeg Leg, std::string_view Code, int Amount) {
    for (const auto Records = FRecords.Find(Code); const auto& Record : *Records)
        Record->TakeAccountHold(Leg, Code, Amount);
}

} // namespace Vantrel::Bond
