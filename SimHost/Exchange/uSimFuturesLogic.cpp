/*
 * Gives a futures account its lists, order entry and risk figures, all drawn from the counter
 * through a shared session. The lists store no records: each query asks the counter and wraps the
 * answer in new objects. Orders go to the counter once the session reports no obstacle, and ItemOf
 * turns the counter's pushes into the same kinds of record that the lists return.
 */
#include "uSimFuturesLogic.h"

#include "uSimRecords.h"

namespace Vantrel::Sim {
namespace {

// The session keeps the listeners by data kind, not the list object. Thus FOrders and FDeals,
// which are of one class, still have separate listeners. The base depends on the template's
// parameters, hence the "this->" before its members.
template <class IList, class IRecord>
class TPushingList : public TLedgerList<IList, IRecord> {
public:
    using TLedgerList<IList, IRecord>::TLedgerList;

    int AddOnChange(const void* Owner, const TChangeHandler& Handler) override {
        return this->FSession->Subscribers(this->FKind).Add(Owner, Handler);
    }
    int RemoveOnChange(const void* Owner, const TChangeHandler& Handler) override {
        return this->FSession->Subscribers(this->FKind).Remove(Owner, Handler);
    }
};

class THoldList : public TPushingList<IFutureHoldRecordList, IFutureHoldRecord> {
public:
    using TPushingList::TPushingList;

    TRecords GetRecords() override {
        return RecordsOf(FSession->Counter.Holdings(FSession->AccountID), NewFuturesRecord);
    }
    // Direction and hedge type are part of the key, so a long and a short holding in one contract
    // are found separately.
    Ref<IFutureHoldRecord> FindHold(std::string_view Code, TBuySell Direction, THedgeType Hedge) override {
        const auto Holding =
            FSession->Counter.FindHolding(FSession->AccountID, std::string(Code), Direction, Hedge);
        return Holding ? NewFuturesRecord(*Holding) : nullptr;
    }
};

class TEntrustList : public TPushingList<IFutureEntrustRecordList, IFutureEntrustRecord> {
public:
    using TPushingList::TPushingList;

    TRecords GetRecords() override { return RecordsOf(FSession->TodaysOrders(), NewFuturesRecord); }
    // The list is never behind the counter.
    void QueryEntrust(int) override {}
    Ref<IFutureEntrustRecord> FindEntrust(int EntrustNo) override {
        const std::optional<TOrder> Order = FSession->Counter.FindOrder(EntrustNo);
        // The counter is asked by number alone, so this check keeps another account's order from
        // being handed out.
        return Order && Order->AccountID == FSession->AccountID ? NewFuturesRecord(*Order) : nullptr;
    }
};

class TFundList : public TPushingList<IFutureFundRecordList, IFutureFundRecord> {
public:
    using TPushingList::TPushingList;

    // The list has one record, or none while the counter hides the account's funds.
    TRecords GetRecords() override {
        if (FSession->Counter.FundsHidden(FSession->AccountID))
            return {};
        return {NewFuturesRecord(FSession->Counter.Funds(FSession->AccountID))};
    }
};

class TContract : public TInterfacedObject, public virtual IFutureContract {
public:
    explicit TContract(TSecurity Security) : FSecurity(std::move(Security)) {}

    int GetMultiplier() override { return FSecurity.Multiplier; }
    // Taken from TermsOf, as in GetRiskRatio, so that the ratio shown is the one reckoned with.
    Currency GetMarginRatio() override { return TermsOf(FSecurity).MarginRatio; }
    Currency GetPriceTick() override { return FSecurity.Tick; }
    // The sign is turned round: a contract with 1 decimal answers -1.
    int GetPriceDigit() override { return -FSecurity.Decimals; }
    std::string GetContractName() override { return FSecurity.Name; }

private:
    const TSecurity FSecurity;
};

class TContractList : public TInterfacedObject, public virtual IFutureContractList {
public:
    explicit TContractList(const TMarket& Market) : FMarket(Market) {}

    // A code that is listed but is not a futures contract gives null, like an unknown one.
    Ref<IFutureContract> FindContract(std::string_view Code, bool) override {
        const std::optional<TSecurity> Security = FMarket.FindSecurity(Code);
        return Security && Security->IsFutures() ? Make<TContract>(*Security) : nullptr;
    }

private:
    const TMarket& FMarket;
};

} // namespace

// The parameter is moved from, so the lists must read FSession. That works only while FSession is
// declared before them, since members are built in the order of their declaration.
TFuturesLogic::TFuturesLogic(TSessionPtr Session)
    : FSession(std::move(Session)), FHoldings(Make<THoldList>(FSession, TDataKind::Holdings)),
      FOrders(Make<TEntrustList>(FSession, TDataKind::Entrusts)),
      FDeals(Make<TEntrustList>(FSession, TDataKind::Deals)),
      FFunds(Make<TFundList>(FSession, TDataKind::Funds)),
      FContracts(Make<TContractList>(FSession->Counter.Market())) {}

// Funds are pushed in either case, orders and holdings only on a full refresh. Deals are not
// pushed here.
void TFuturesLogic::Refresh(bool Everything) {
    FRefreshes.Add(1);
    FSession->PushList(TDataKind::Funds);
    if (Everything) {
        FSession->PushList(TDataKind::Entrusts);
        FSession->PushList(TDataKind::Holdings);
    }
}

THostReply TFuturesLogic::Entrust(const TFuturesOrder& Order) {
    // The hook runs before the obstacle is looked up, so an obstacle that it raises already stops
    // this order.
    if (const TCall Hook = FSession->Counter.OnFuturesEntrust.Get())
        Hook();
    if (std::string Obstacle = FSession->Obstacle(); !Obstacle.empty())
        return {false, std::move(Obstacle)};

    const TOrderRequest Request{Order.Code,      Order.EntrustBs, Order.Direction,
                                Order.HedgeType, Order.Price,     Order.Amount};
    // Place takes a batch; one request goes in, so its answer is the first element.
    const TPlacement Placement =
        FSession->Counter.Place(FSession->AccountID, TAccountKind::Futures, {Request})[0];
    // This hook runs for accepted and rejected orders alike, but not after an obstacle. The number
    // is not stored yet, so GetLastEntrustNo called from here on this thread does not give the new
    // order.
    if (const TCall Hook = FSession->Counter.AfterEntrust.Get())
        Hook();
    if (Placement.Result != TEntrustResult::Accepted)
        return {false, Placement.ErrorText};
    // Numbers are kept by thread, so two threads that place orders at once each read back their
    // own. A rejected order leaves the thread's earlier number in place.
    FLastNumbers.Update([&](auto& Numbers) { Numbers[CurrentThreadId()] = Placement.No; });
    return {true, {}};
}

int TFuturesLogic::GetLastEntrustNo() {
    return FLastNumbers.Update([](auto& Numbers) { return Numbers[CurrentThreadId()]; });
}

THostReply TFuturesLogic::CancelEntrust(int EntrustNo) {
    if (std::string Obstacle = FSession->Obstacle(); !Obstacle.empty())
        return {false, std::move(Obstacle)};
    return FSession->Counter.RequestCancels(FSession->AccountID, {EntrustNo});
}

Currency TFuturesLogic::GetRiskRatio(const TFuturesOrder& Order) {
    const TFunds Funds = FSession->Counter.Funds(FSession->AccountID);
    const std::optional<TSecurity> Security = FSession->Counter.Market().FindSecurity(Order.Code);
    if (!Security)
        return Funds.RiskRatio();
    const TTerms Terms = TermsOf(*Security);
    // An order without a positive price is valued at the last price, which is 0 when there is no
    // quote; the margin is then 0 too.
    const Currency Price = Order.Price > 0 ? Order.Price : GetLevelPrice(Order.Code, TPriceKind::Last);
    const Currency Margin = Terms.ValueOf(Order.Amount, Price) * Terms.MarginRatio;
    // Opening adds the order's margin, and closing frees no more than is in use. If ValueOf gives
    // 900,000 and the ratio is 0.12, Margin is 108,000: opening passes 108,000, while closing with
    // 80,000 in use passes -80,000.
    return Funds.RiskRatio(Order.Direction == TOpenClose::Open ? Margin : -std::min(Margin, Funds.Margin));
}

Currency TFuturesLogic::GetLevelPrice(std::string_view Code, TPriceKind Kind) {
    const std::optional<TQuoteRec> Quote = FSession->Counter.Market().GetQuote(Code);
    return Quote ? PriceOf(*Quote, Kind) : 0;
}

std::optional<Currency> TFuturesLogic::GetBookPrice(const TQuoteRec& Quote, TPriceKind Level) {
    const Currency Price = PriceOf(Quote, Level);
    // A price of zero means that the level has no price, and the caller gets an empty optional
    // instead of 0.
    return Price > 0 ? std::optional(Price) : std::nullopt;
}

Ref<IInterface> TFuturesLogic::ItemOf(const TPush& Push) {
    if (const auto* Order = std::get_if<TOrder>(&Push.Record))
        return NewFuturesRecord(*Order);
    if (const auto* Deal = std::get_if<TDeal>(&Push.Record))
        return FOrders->FindEntrust(Deal->OrderNo);
    // A deal is answered with the order it belongs to, as the deal list also consists of order
    // records. The result is null if this account has no such order.
    if (const auto* Holding = std::get_if<THolding>(&Push.Record))
        return NewFuturesRecord(*Holding);
    // What is left carries none of the three records. A refresh hands over the whole list for its
    // data kind; any other change is answered with the funds as they are now, not as they were
    // when the push was made.
    if (Push.Change != TChangeKind::Refresh)
        return NewFuturesRecord(FSession->Counter.Funds(FSession->AccountID));
    return PushingList(*this, Push.Data);
}

} // namespace Vantrel::Sim
