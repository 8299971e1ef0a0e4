// Taking orders and cancels, and filling them.
#include "uCounter.h"

#include "uErrors.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace Vantrel::Sim {
namespace {

// The most that a market order can come to pay.
Currency WorstPrice(const TQuoteRec& Quote) {
    // Starting from the latest price leaves a usable figure when the ask side is empty.
    Currency Worst = LatestPrice(Quote);
    for (const TBookLevel Level : TBookSide(Quote.Prices.Asks))
        Worst = std::max(Worst, FromThousandths(Level.Price));
    return Worst;
}

// The time as the digits HHMMSS: 34,505 seconds give 9 hours, 35 minutes and 5 seconds, so 93505.
int TimeOfDay() {
    const auto Seconds = static_cast<int>(Clock::Now().Time().MSecs() / 1000);
    return Seconds / 3600 * 10000 + Seconds / 60 % 60 * 100 + Seconds % 60;
}

} // namespace

TCounter::TCounter(const std::string& LedgerFile, TMarket& Market, std::function<void(const TPush&)> Deliver)
    : FMarket(Market), FETFs(Make<TETFManager>(Market)), FLedger(LedgerFile), FPusher(std::move(Deliver)) {
    // The queues start out empty, so orders still open in the ledger are queued again; otherwise
    // no change of the book could fill them.
    for (const TOrder& Order : OpenOrders())
        LetRest(Order);
}

// Takes the lock and brings the ledger to today before the caller reads anything. The caller keeps
// the guard while it works. The mutex is not recursive, so code that already holds it must not
// come through here again.
std::unique_lock<std::mutex> TCounter::Enter() {
    std::unique_lock Guard(FGuard);
    if (Clock::Today().ToYMD() != FLedger.Today())
        FollowCalendar();
    return Guard;
}

void TCounter::FollowCalendar() {
    // Numbers start afresh. What is still on its way about an order of the day before comes all the same, as a
    // fill made a moment before midnight does, and the books must tell it from today's order of that number.
    FQueues.clear();
    // Only the list is emptied. FHeldCancels itself stays set, so cancels go on being held on the
    // new day.
    if (FHeldCancels)
        FHeldCancels->clear();
    FRefusedCancels.clear();
    FLedger.StartDay(Clock::Today().ToYMD());
    FLedger.Commit();
}

// Runs Work, the commit and the sending under one lock, so that no other call's changes come in
// between. What Send hands back runs after the unlock, where it may call the counter again without
// a deadlock.
void TCounter::Transact(const TCall& Work) {
    auto Guard = Enter();
    Work();
    const TCall Afterwards = FPusher.Send(CommitChanges());
    Guard.unlock();
    if (Afterwards)
        Afterwards();
}

// Commits the ledger before any push is handed out, then adds the holdings and accounts that Work
// touched. These come last and once each: 300 orders of one account end in a single funds push.
TPushes TCounter::CommitChanges() {
    FLedger.Commit();
    std::unordered_set<const THolding*> Pushed;
    for (const THolding* Holding : std::exchange(FChangedHoldings, {})) {
        // A futures position at 0 is told as deleted, any other holding at 0 as modified.
        const bool IsGone = Holding->Amount == 0 && Holding->Terms.IsFutures();
        if (Pushed.insert(Holding).second)
            FChanges.push_back({Holding->AccountID, TDataKind::Holdings,
                                IsGone ? TChangeKind::Deleted : TChangeKind::Modified, *Holding});
    }
    for (const std::string& AccountID : std::exchange(FChangedAccounts, {}))
        FChanges.push_back({AccountID, TDataKind::Funds});
    return std::exchange(FChanges, {});
}

// Call this after the ledger has changed, and after FHeldCancels or FRefusedCancels has, since the
// push carries a copy of the order as Shown gives it at that moment. An opening order without a
// fill notes no holding; a closing one does even before its first fill. Fund orders are left to
// Complete, which notes a holding for each delivery.
void TCounter::NoteOrder(const TOrder& Order) {
    FChanges.push_back({Order.AccountID, TDataKind::Entrusts, TChangeKind::Modified, Shown(Order)});
    FChangedAccounts.insert(Order.AccountID);
    if (!IsFundOrder(Order) && (Order.Filled > 0 || !Order.Opens()))
        NoteHolding(FLedger.FindHolding(Order));
}

void TCounter::NoteHolding(const THolding* Holding) {
    if (Holding)
        FChangedHoldings.push_back(Holding);
}

// The whole package is one transaction with one commit. Answers stand in the order of the
// requests. A refusal does not stop those after it, and each request is checked against the ledger
// as the ones before it left it.
std::vector<TPlacement> TCounter::Place(const std::string& AccountID, TAccountKind Kind,
                                        const std::vector<TOrderRequest>& Requests) {
    std::vector<TPlacement> Placements;
    Transact([&] {
        for (const TOrderRequest& Request : Requests)
            Placements.push_back(PlaceOne(AccountID, Kind, Request));
    });
    return Placements;
}

TPlacement TCounter::PlaceOne(const std::string& AccountID, TAccountKind Kind, const TOrderRequest& Request) {
    // A set fault answers before any check, and nothing is booked for it.
    if (std::optional<TPlacement> Fault = TakeFault(Request.Code))
        return *std::move(Fault);

    TOrder Order;
    Order.Time = TimeOfDay();
    Order.AccountID = AccountID;
    Order.Terms.Code = Request.Code;
    Order.Side = Request.Side;
    Order.Direction = Request.Direction;
    Order.Hedge = Request.Hedge;
    Order.EntrustProp = Request.EntrustProp;
    Order.Price = Request.Price;
    Order.Amount = Request.Amount;

    // This has to come before the two checks below, which compare with the Terms filled in here.
    // They are skipped once there is a reason, so the first one found is the one reported, and a
    // field that the request leaves empty is not checked.
    std::string Reason = IsFundOrder(Order) ? PrepareFundOrder(Order) : PrepareTrade(Order, Kind, Request);
    if (Reason.empty() && !Request.ExchangeType.empty() && Request.ExchangeType != Order.Terms.ExchangeType)
        Reason = "交易市场不符";
    if (Reason.empty() && !Request.HolderID.empty() &&
        Request.HolderID != HolderID(AccountID, Order.Terms.ExchangeType))
        Reason = "股东账户不符";
    if (!Reason.empty())
        return {TEntrustResult::Refused, std::move(Reason)};

    // Placed refers to the ledger's own order, so Execute and Match see Rest() shrink as fills are
    // booked.
    const TOrder& Placed = FLedger.Place(std::move(Order));
    // Subscribers first get the order as added and still to be reported, then as modified in its
    // placed state, and only then its fills.
    TOrder Unreported = Placed;
    Unreported.State = TEntrustState::ToReport;
    FChanges.push_back({AccountID, TDataKind::Entrusts, TChangeKind::Added, std::move(Unreported)});
    NoteOrder(Placed);
    Execute(Placed);
    return {TEntrustResult::Accepted, {}, Placed.No, Placed.Time};
}

// Faults in FNextFaults are used up one per request, whatever its code. Those in FCodeFaults are
// copied, and stay in force for their code.
std::optional<TPlacement> TCounter::TakeFault(const std::string& Code) {
    if (!FNextFaults.empty()) {
        std::optional<TPlacement> Fault = std::move(FNextFaults.front());
        FNextFaults.pop_front();
        return Fault;
    }
    const auto Found = FCodeFaults.find(Code);
    return Found == FCodeFaults.end() ? std::nullopt : std::optional(Found->second);
}

std::string TCounter::PrepareTrade(TOrder& Order, TAccountKind Kind, const TOrderRequest& Request) {
    const std::optional<TSecurity> Security = FMarket.FindSecurity(Request.Code);
    // A code of the wrong kind for the account is refused in the same words as an unknown one.
    if (!Security || Security->IsFutures() != (Kind == TAccountKind::Futures))
        return Kind == TAccountKind::Futures ? "合约不存在" : "证券代码不存在";
    Order.Terms = TermsOf(*Security);

    const TQuoteRec Quote = QuoteOf(FMarket, Request.Code);
    if (std::string Reason = Objection(Order, *Security, Quote); !Reason.empty())
        return Reason;
    // A limit order costs at most its own price. A market order has no such bound, so it is
    // reckoned at the dearest ask.
    Order.ReservePrice = IsAtMarket(Order) ? WorstPrice(Quote) : Order.Price;
    return CheckMeans(Order);
}

std::string TCounter::PrepareFundOrder(TOrder& Order) {
    const TETFInfoRec* Fund = FETFs->GetETFInfo(Order.Terms.Code);
    if (!Fund)
        return "申赎代码不存在";
    Order.Terms = {TGoods::Fund, Order.Terms.Code, Order.Terms.Code, std::string(1, Fund->Market)};
    if (Order.Side == TBuySell::Unknown)
        return "买卖方向不合法";
    // The test for 0 is needed because 0 is a multiple of any unit. With a unit of 1,000, 3,000
    // passes and 2,500 is refused.
    if (Order.Amount <= 0 || Order.Amount % Fund->UnitShares != 0)
        return "申赎数量必须是最小申赎单位的整数倍";
    // Nothing is tied up while it waits: the means are checked again when it is carried out.
    Order.Direction = TOpenClose::Open;
    return DeliveriesFor(Order, *Fund, FLedger, FMarket).Objection;
}

// Answers an empty text when the account can carry the order. Closing needs enough free holding,
// opening enough money.
std::string TCounter::CheckMeans(const TOrder& Order) {
    if (!Order.Opens()) {
        const THolding* Holding = FLedger.FindHolding(Order);
        if (Holding && Holding->Free() >= Order.Amount)
            return {};
        return Order.Terms.IsFutures() ? "可平仓位不足" : "证券可用数量不足";
    }
    const Currency Value = Order.Terms.ValueOf(Order.Amount, Order.ReservePrice);
    // A value of 1,000,000 at a MarginRatio of 0.1 with a fee of 50 needs 100,050; having exactly
    // that is enough.
    const Currency Needed = Value * Order.Terms.MarginRatio + FeeOf(Fees(), Order, Order.Amount, Value);
    const TMoney Money = FLedger.MoneyOf(Order.AccountID);
    const Currency Available =
        Order.Terms.IsFutures() ? FundsOf(Order.AccountID).Available : Money.Cash - Money.Reserved;
    return Needed > Available ? "可用资金不足" : "";
}

TFillMode TCounter::FillModeOf(std::string_view Code) const {
    const auto Own = FFillModes.find(Code);
    // The entry read by at() serves codes without a mode of their own. It has to exist, as at()
    // does not add one.
    return Own == FFillModes.end() ? FFillModes.at("") : Own->second;
}

// Whole fills at once; Book trades against the quote, except for fund orders, which are carried
// out in full or rejected. Under any other mode the order just waits.
void TCounter::Execute(const TOrder& Order) {
    const TFillMode Mode = FillModeOf(Order.Terms.Code);
    if (Mode == TFillMode::Whole || (Mode == TFillMode::Book && IsFundOrder(Order))) {
        Complete(Order);
    } else if (Mode == TFillMode::Book) {
        Match(Order, false);
        // What the book could not fill of a market order is cancelled, since it has no price at
        // which to rest.
        if (Order.IsOpen() && IsAtMarket(Order))
            End(Order, TEntrustState::Cancelled);
    }
    LetRest(Order);
}

// Queues by number in every fill mode, so a waiting order can still match once its code is
// switched to Book.
void TCounter::LetRest(const TOrder& Order) {
    if (Order.IsOpen() && !IsFundOrder(Order) && !IsAtMarket(Order))
        FQueues[Order.Terms.Code].Resting.push_back(Order.No);
}

// A new order trades at the book's prices, one that rests at its own.
void TCounter::Match(const TOrder& Order, bool IsResting) {
    // Level is part of the queue's Left, so what one order takes is gone for the next. A buy of
    // 500 at 10.02 against asks of 300 at 10.01 and 400 at 10.02 takes 300 and then 200, leaving
    // 200 on the second level.
    for (TBookLevel& Level : BookFor(Order)) {
        const Currency Price = FromThousandths(Level.Price);
        const bool Crosses = Order.Side == TBuySell::Buy ? Price <= Order.Price : Price >= Order.Price;
        const int Amount = std::min(Order.Rest(), int{Level.Volume});
        // Without the test on Price, an empty level at 0 would look like a bargain to every buyer.
        if (Price <= 0 || Amount <= 0 || !(Crosses || IsAtMarket(Order)))
            continue;
        Level.Volume -= Amount;
        RecordFill(Order, Amount, IsResting ? Order.Price : Price);
    }
}

// Answers what is left of the side that the order trades against. Seen is the quote's side as last
// read, Left the same less what orders took. While the quote stays the same, volume taken stays
// taken; any difference starts both afresh. After 300 of 300 are bought, the same quote offers 0,
// and one that now shows 200 offers 200. A suspended security offers nothing.
TBookSide& TCounter::BookFor(const TOrder& Order) {
    const TQuoteRec Quote = QuoteOf(FMarket, Order.Terms.Code);
    const bool Buys = Order.Side == TBuySell::Buy;
    TBookSide Offered{};
    if (Quote.Suspended == 0)
        Offered = Buys ? Quote.Prices.Asks : Quote.Prices.Bids;

    TQueue& Queue = FQueues[Order.Terms.Code];
    TLiquidity& Side = Buys ? Queue.Asks : Queue.Bids;
    // This compares raw bytes, so TBookSide must stay plain data without padding.
    if (std::memcmp(&Side.Seen, &Offered, sizeof Offered) != 0)
        Side = {Offered, Offered};
    return Side.Left;
}

void TCounter::OnBookChanged(std::string_view Code) {
    const auto Guard = Enter();
    // Look this up only after Enter, which clears FQueues when the day has changed.
    const auto Found = FQueues.find(Code);
    if (Found == FQueues.end() || Found->second.Resting.empty() || FillModeOf(Code) != TFillMode::Book)
        return;
    std::vector<int>& Resting = Found->second.Resting;
    for (const int No : Resting)
        Match(*FLedger.FindOrder(No), true);
    // Cancelled orders also stay in the list until this sweep, as ending an order does not touch
    // the queues.
    std::erase_if(Resting, [this](int No) { return !FLedger.FindOrder(No)->IsOpen(); });
    FPusher.Post(CommitChanges());
}

Currency TCounter::OwnPrice(const TOrder& Order) const {
    if (!IsAtMarket(Order))
        return Order.Price;
    const TQuoteRec Quote = QuoteOf(FMarket, Order.Terms.Code);
    // A buyer pays the best ask and a seller gets the best bid; if that side is empty, the latest
    // price stands in.
    const Currency Best = PriceOf(Quote, Order.Side == TBuySell::Buy ? TPriceKind::Ask1 : TPriceKind::Bid1);
    return Best > 0 ? Best : LatestPrice(Quote);
}

void TCounter::RecordFill(const TOrder& Order, int Amount, Currency Price) {
    // A fill ends the showing of a refused cancel, so the push below carries the order's real
    // state.
    FRefusedCancels.erase(Order.No);
    // The fee is worked out on the whole order so far, and only the increase is booked: if it
    // comes to 5 after the first fill and 7 after the second, the second is charged 2. Balance is
    // taken before Fill, which changes the order that Order refers to.
    const Currency Balance = Order.Balance + Order.Terms.ValueOf(Amount, Price);
    FLedger.Fill(Order.No, Amount, Price, FeeOf(Fees(), Order, Order.Filled + Amount, Balance) - Order.Fee);
    NoteOrder(Order);
    // Fill has just added this deal, so it must be read before another fill is booked.
    FChanges.push_back({Order.AccountID, TDataKind::Deals, TChangeKind::Added, FLedger.Deals().back()});
}

void TCounter::Complete(const TOrder& Order) {
    if (!IsFundOrder(Order))
        return RecordFill(Order, Order.Rest(), OwnPrice(Order));

    const TETFInfoRec* Fund = FETFs->GetETFInfo(Order.Terms.Code);
    // The deliveries are worked out anew, as holdings and money may have changed since placement.
    // An objection rejects the whole order before anything is delivered.
    const TDeliveries Deliveries = Fund ? DeliveriesFor(Order, *Fund, FLedger, FMarket) : TDeliveries();
    if (!Fund || !Deliveries.Objection.empty())
        return End(Order, TEntrustState::Rejected);
    for (const TDeal& Deal : Deliveries.Deals) {
        FLedger.Deliver(Deal);
        FChanges.push_back({Order.AccountID, TDataKind::Deals, TChangeKind::Added, Deal});
        NoteHolding(FLedger.FindHolding(Deal.AccountID, Deal.Terms.Code, TBuySell::Buy, Order.Hedge));
    }
    End(Order, TEntrustState::Filled);
}

void TCounter::End(const TOrder& Order, TEntrustState State) {
    FLedger.End(Order.No, State);
    NoteOrder(Order);
}

// Treats each number by itself, so some cancels of a batch may go through while others are
// refused.
THostReply TCounter::RequestCancels(const std::string& AccountID, const std::vector<int>& Numbers) {
    THostReply Reply;
    Transact([&] {
        for (const int No : Numbers) {
            if (std::string Reason = CancelObjection(AccountID, No); !Reason.empty()) {
                Reply.ErrorText = std::move(Reason);
                // The reply tells of a single cancel; of one within a batch, only its order's state does.
                if (const TOrder* Order = FLedger.FindOrder(No);
                    Numbers.size() > 1 && Order && Order->AccountID == AccountID && Order->IsOpen()) {
                    FRefusedCancels.insert(No);
                    NoteOrder(*Order);
                }
                continue;
            }
            Reply.Accepted = true;
            FRefusedCancels.erase(No);
            // A held cancel counts as accepted, yet its order stays open and can still fill. With
            // no codes in FHeldCodes, cancels of every code are held. The number goes into the
            // list before NoteOrder, or the push would not show the cancel as pending.
            if (FHeldCancels && (FHeldCodes.empty() || FHeldCodes.contains(OpenOrder(No).Terms.Code))) {
                FHeldCancels->push_back(No);
                NoteOrder(OpenOrder(No));
            } else
                End(OpenOrder(No), TEntrustState::Cancelled);
        }
    });
    // One accepted cancel is enough for the reply to be a success without a text. If all are
    // refused, the last reason remains.
    if (Reply.Accepted)
        Reply.ErrorText.clear();
    return Reply;
}

// Changes the state on a copy only; the ledger keeps its own. Orders of another day pass
// unchanged, because both lists hold today's numbers, which an older order may share.
TOrder TCounter::Shown(TOrder Order) const {
    if (!Order.IsOpen() || Order.Date != FLedger.Today())
        return Order;
    if (FHeldCancels && std::ranges::find(*FHeldCancels, Order.No) != FHeldCancels->end())
        Order.State = Order.Filled > 0 ? TEntrustState::PartFilledCancelPending : TEntrustState::CancelPending;
    else if (FRefusedCancels.contains(Order.No))
        Order.State = TEntrustState::CancelRejected;
    return Order;
}

std::string TCounter::CancelObjection(const std::string& AccountID, int No) const {
    const TOrder* Order = FLedger.FindOrder(No);
    if (!Order || Order->AccountID != AccountID)
        return "委托不存在";
    // A fault set for this very number goes before the one under 0, which applies to every order.
    for (const int Key : {No, 0})
        if (const auto Fault = FCancelFaults.find(Key); Fault != FCancelFaults.end())
            return Fault->second;
    return Order->IsOpen() ? "" : "委托已结束，不能撤单";
}

// Throws unless the order is open, so RequestCancels calls it only after CancelObjection has found
// nothing against the cancel.
const TOrder& TCounter::OpenOrder(int No) const {
    const TOrder* Order = FLedger.FindOrder(No);
    if (!Order || !Order->IsOpen())
        throw EListError(Format("No open order of today has the number %d", No));
    return *Order;
}

// Reckons futures at the latest price; other holdings do not count in Equity, and a future without
// a price adds no gain or loss. The caller must hold the lock, as none is taken here.
TFunds TCounter::FundsOf(const std::string& AccountID) const {
    const TMoney Money = FLedger.MoneyOf(AccountID);
    Currency Equity = Money.Cash;
    for (const THolding* Holding : FLedger.Holdings(AccountID)) {
        const auto Quote = Holding->Terms.IsFutures() ? FMarket.GetQuote(Holding->Terms.Code) : std::nullopt;
        if (!Quote || LatestPrice(*Quote) <= 0)
            continue;
        // A short position gains when its value falls: a cost of 1,200,000 and a value of
        // 1,190,000 make Rise -10,000, which adds 10,000 to Equity.
        const Currency Rise = Holding->Terms.ValueOf(Holding->Amount, LatestPrice(*Quote)) - Holding->Cost;
        Equity += Holding->Side == TBuySell::Buy ? Rise : -Rise;
    }
    return {Equity - Money.Margin - Money.Reserved, Equity, Money.Margin};
}

} // namespace Vantrel::Sim
