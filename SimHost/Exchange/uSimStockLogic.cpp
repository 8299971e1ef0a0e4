/*
 * Carries out a stock account's business: it sends orders and cancels to the counter, hands out
 * lists, and keeps the handlers. Orders pass from the package through Send to the counter, and the
 * answers go back into the same package before the call returns. Lists hold no data but read the
 * ledger when asked, so they can be made anew for each call. Refreshes are posted to the counter's
 * pushes, and ItemOf supplies the object that goes with a push. The session is shared with the
 * lists and holds the subscribers and the connection's state.
 */
#include "uSimStockLogic.h"

#include "uSimLists.h"
#include "uSimPackages.h"
#include "uSimRecords.h"

#include <algorithm>

namespace Vantrel::Sim {
namespace {

// The length given to KeepLatest for both the refreshes and the messages, so that a long run
// doesn't pile them up.
constexpr std::size_t HistoryLength = 200;

template <class T>
void Remember(TGuarded<std::vector<T>>& History, T Value) {
    // Adding and trimming happen within one Update, as a separate read and write could lose an
    // entry from another thread.
    History.Update([&](std::vector<T>& Values) { KeepLatest(Values, std::move(Value), HistoryLength); });
}

class TMoneyList : public TLedgerList<IFundMoneyRecordList, IFundMoneyRecord> {
public:
    explicit TMoneyList(TSessionPtr Session) : TLedgerList(std::move(Session), TDataKind::Funds) {}

    // Holds a single record, or none while the counter hides the account's funds.
    TRecords GetRecords() override {
        if (FSession->Counter.FundsHidden(FSession->AccountID))
            return {};
        return {NewStockRecord(FSession->Counter.Money(FSession->AccountID))};
    }
};

class THoldList : public TLedgerList<IFundHoldRecordList, IFundHoldRecord> {
public:
    explicit THoldList(TSessionPtr Session) : TLedgerList(std::move(Session), TDataKind::Holdings) {}

    TRecords GetRecords() override {
        return RecordsOf(FSession->Counter.Holdings(FSession->AccountID), NewStockRecord);
    }
    // The counter is asked by code alone, with the side and hedge type that stock holdings are
    // looked up under. The exchange is therefore compared afterwards, and a holding from another
    // exchange counts as not found.
    Ref<IFundHoldRecord> FindHold(std::string_view ExchangeType, std::string_view Code) override {
        const auto Holding = FSession->Counter.FindHolding(FSession->AccountID, std::string(Code),
                                                           TBuySell::Buy, THedgeType::Speculation);
        return Holding && Holding->Terms.ExchangeType == ExchangeType ? NewStockRecord(*Holding) : nullptr;
    }
};

class TEntrustList : public TLedgerList<IFundEntrustRecordList, IFundEntrustRecord> {
public:
    explicit TEntrustList(TSessionPtr Session) : TLedgerList(std::move(Session), TDataKind::Entrusts) {}

    // Today's orders only; those of earlier days are reached through QueryEntrusts.
    TRecords GetRecords() override { return RecordsOf(FSession->TodaysOrders(), NewStockRecord); }
};

class TDealList : public TLedgerList<IFundDealRecordList, IFundDealRecord> {
public:
    // Of one order, or with 0 of all.
    TDealList(TSessionPtr Session, int OrderNo)
        : TLedgerList(std::move(Session), TDataKind::Deals), FOrderNo(OrderNo) {}

    // The inherited count covers the whole account, so for a single order the records are made and
    // counted.
    int GetCount() override {
        return FOrderNo == 0 ? TLedgerList::GetCount() : static_cast<int>(GetRecords().size());
    }
    TRecords GetRecords() override {
        return RecordsOf(FSession->Counter.Deals(FSession->AccountID, FOrderNo), NewStockRecord);
    }

private:
    const int FOrderNo;
};

// Needs no session, since a stock account follows from the account and the exchange.
class THolderList : public TInterfacedObject, public virtual IHolderList {
public:
    explicit THolderList(std::string AccountID) : FAccountID(std::move(AccountID)) {}

    std::string FindStockAccount(std::string_view ExchangeType) override {
        return HolderID(FAccountID, ExchangeType);
    }

private:
    const std::string FAccountID;
};

} // namespace

// The handler is added before the push is posted, or the push could go out before there is anyone
// to receive it. Orders and holdings that already exist are pushed to the new owner alone, so
// other subscribers don't get them again. With an empty list nothing is pushed.
int TStockLogic::AddPushHandler(TDataKind Kind, const void* Owner, const TChangeHandler& Handler,
                                std::uint8_t) {
    const int Index = FSession->Subscribers(Kind).Add(Owner, Handler);
    const bool CatchesUp = Kind == TDataKind::Entrusts || Kind == TDataKind::Holdings;
    if (CatchesUp && FSession->Counter.Count(FSession->AccountID, Kind) > 0)
        FSession->PushList(Kind, Owner);
    return Index;
}

int TStockLogic::RemovePushHandler(TDataKind Kind, const void* Owner, const TChangeHandler& Handler) {
    return FSession->Subscribers(Kind).Remove(Owner, Handler);
}

// State handlers belong to this object, not to the session, and the number passed with them is
// ignored.
int TStockLogic::AddStateHandler(const void* Owner, int, const TChangeHandler& Handler) {
    return FStateHandlers.Add(Owner, Handler);
}

int TStockLogic::RemoveStateHandler(const void* Owner, int, const TChangeHandler& Handler) {
    return FStateHandlers.Remove(Owner, Handler);
}

// Kinds is a set of bits, and the pushes follow the order of the loop, not of the caller. Asking
// for deals and funds posts funds, deals and then assets; an empty set still posts assets.
void TStockLogic::RefreshData(TDataKinds Kinds) {
    Remember(FRefreshes, Kinds);
    for (const TDataKind Kind : {TDataKind::Funds, TDataKind::Entrusts, TDataKind::Deals, TDataKind::Holdings})
        if ((Kinds & DataKinds(Kind)) != 0)
            FSession->PushList(Kind);
    // The assets are summed up last, which is what ends a refresh.
    FSession->PushList(TDataKind::Assets);
}

void TStockLogic::NotifyRefreshed() {
    // Calls a snapshot of the handlers, in keeping with the session's rule that no lock is held
    // while a handler runs.
    FStateHandlers.Snapshot().Call(TChangeKind::Refresh, static_cast<IInterface*>(this));
}

// Missing login and lost connection both show as Connecting; the text from Obstacle tells them
// apart.
TLogicState TStockLogic::GetState() {
    return FSession->Obstacle().empty() ? TLogicState::Ready : TLogicState::Connecting;
}

TDataState TStockLogic::GetDataState(TDataKind Kind) {
    return (FLoading & DataKinds(Kind)) != 0 ? TDataState::Loading : TDataState::Loaded;
}

Ref<IFundMoneyRecordList> TStockLogic::GetFundList() {
    return Make<TMoneyList>(FSession);
}

Ref<IFundHoldRecordList> TStockLogic::GetHoldList() {
    return Make<THoldList>(FSession);
}

Ref<IFundEntrustRecordList> TStockLogic::GetEntrustList() {
    return Make<TEntrustList>(FSession);
}

Ref<IFundDealRecordList> TStockLogic::GetDealList() {
    return Make<TDealList>(FSession, 0);
}

// An unknown order gives nullptr, while a known one without fills gives an empty list. The check
// also matters because TDealList takes 0 to mean all deals. The first argument isn't used.
Ref<IFundDealRecordList> TStockLogic::GetDealsOfEntrust(std::string_view, std::string_view EntrustNo) {
    const int No = StrToIntDef(EntrustNo);
    return FSession->Counter.FindOrder(No) ? Make<TDealList>(FSession, No) : nullptr;
}

Ref<IHolderList> TStockLogic::GetHolderList() {
    return Make<THolderList>(FSession->AccountID);
}

// The hook runs before any check in Send, so it also sees batches that are then refused. The
// package hasn't been read yet, so changes that the hook makes to it go into the orders.
THostReply TStockLogic::BatchEntrust(IDataList2529& Package) {
    if (const auto Hook = FSession->Counter.OnBatchEntrust.Get())
        Hook(Package);
    return Send(Package, false);
}

THostReply TStockLogic::ETFEntrust(IDataList2529& Package) {
    return Send(Package, true);
}

// The checks apply to the batch as a whole and come before anything is placed; after them each
// order succeeds or fails by itself. ForFunds tells which kind of order the caller may send.
THostReply TStockLogic::Send(IDataList2529& Package, bool ForFunds) {
    if (std::string Obstacle = FSession->Obstacle(); !Obstacle.empty())
        return {false, std::move(Obstacle)};
    const std::vector<TOrderRequest> Requests = RequestsIn(Package);
    // Besides giving a clear reason, this keeps an empty batch away from Placements.front() below.
    if (Requests.empty())
        return {false, "委托包为空"};
    // A single order of the wrong kind refuses the whole batch: one ETF order among three passed
    // to BatchEntrust means that none is placed.
    for (const TOrderRequest& Request : Requests)
        if ((Request.EntrustProp == ETFEntrustProp) != ForFunds)
            return {false, "委托属性不合法"};

    const auto Placements = FSession->Counter.Place(FSession->AccountID, TAccountKind::Stock, Requests);
    // Must come before the hook and GetSuccessCount, since the count is taken from the answers
    // stored in the items.
    Answer(Package, Placements);
    if (const TCall Hook = FSession->Counter.AfterEntrust.Get())
        Hook();
    // One accepted order is enough: with one of three accepted the reply is still a success, and
    // the caller has to look at each item to find the two refused.
    if (Package.GetSuccessCount() > 0)
        return {true, {}};
    // Reached only when no order was accepted, so the first placement is a refused one and its
    // text stands for the batch.
    return {false, Placements.front().ErrorText};
}

THostReply TStockLogic::BatchCancel(IWithdrawPackage& Package) {
    if (std::string Obstacle = FSession->Obstacle(); !Obstacle.empty())
        return {false, std::move(Obstacle)};
    return FSession->Counter.RequestCancels(FSession->AccountID, OrderNumbersIn(Package));
}

void TStockLogic::AddMessage(std::string_view Text, TLogicMessageKind) {
    Remember(FMessages, std::string(Text));
}

// There is one handler for all owners, so a new one replaces the last. An empty handler clears it
// and returns false.
bool TStockLogic::SetQueryHandler(const void*, const TChangeHandler& Handler) {
    FQueryHandler.Set(Handler);
    return static_cast<bool>(Handler);
}

// Takes the handler out as it starts, so each handler serves one query and SetQueryHandler has to
// be called before the next. Both dates are included, and orders still open are left out.
void TStockLogic::QueryEntrusts(int FirstDate, int LastDate) {
    const TChangeHandler Handler = FQueryHandler.Exchange(nullptr);
    // The record is held only by a temporary during the call, so a handler that wants to keep it
    // must take its own reference.
    for (const TOrder& Order : FSession->Counter.Orders({.AccountID = FSession->AccountID}))
        if (!Order.IsOpen() && Order.Date >= FirstDate && Order.Date <= LastDate)
            Handler(TChangeKind::Refresh, NewAnswerRecord(Order).Get());
}

// A push that carries an order, deal or holding gives a record of exactly that value, even if the
// ledger has moved on since.
Ref<IInterface> TStockLogic::ItemOf(const TPush& Push) {
    if (const auto* Order = std::get_if<TOrder>(&Push.Record))
        return NewStockRecord(*Order);
    if (const auto* Deal = std::get_if<TDeal>(&Push.Record))
        return NewStockRecord(*Deal);
    if (const auto* Holding = std::get_if<THolding>(&Push.Record))
        return NewStockRecord(*Holding);
    // A change without a record is one of the money. Its figures are read now, so they may be
    // newer than the change that caused the push.
    if (Push.Change != TChangeKind::Refresh)
        return NewStockRecord(FSession->Counter.Money(FSession->AccountID));
    switch (Push.Data) {
    case TDataKind::Entrusts: return GetEntrustList();
    case TDataKind::Deals: return GetDealList();
    case TDataKind::Holdings: return GetHoldList();
    // Covers funds and also assets, which have no list of their own here.
    default: return GetFundList();
    }
}

} // namespace Vantrel::Sim
