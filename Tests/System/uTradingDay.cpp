/*
 * Plays a trader, an exchange and a clock against the running library, with its choices drawn from
 * one seeded chance. A step runs one deed from a table and then reads the day's orders at the
 * exchange, where any number above the last one counted is new. A placing method announces itself
 * to the witness, makes the call and has NoteNewOrders run at once, so that its own orders count
 * as first orders and the rest as re-orders. The constructor, a restart and the next day all go
 * through the same opening of a session. What the witness and the audit terms have gathered is
 * weighed in the audit.
 */
#include "uTradingDay.h"

#include "uSimThreads.h"
#include "uTradingRules.h"

namespace Vantrel::System {
namespace {

using Sim::TFillMode;
using Sim::TPushTiming;

constexpr std::string_view IndexContracts[] = {"IF2405", "IF2406"};
constexpr std::string_view SplitMode = "split";
constexpr int Lot = 100;
constexpr int BondsPerContract = 1000;
// Twelve lots make 12,000 bonds for a pair and 2,400 shares of the first stock for each index
// contract. Later bond orders take 2 to 5 lots, so the holding bears several closings.
constexpr int EveLots = 12;
// The longest delay of a re-order, and then the time for its parked pushes.
constexpr int RestMs = 3000;
constexpr int DrainTickMs = 200;

// The prefix alone decides: goods whose name starts with "bond" belong to the bond engine, and
// NoteNewOrders takes all others for the index engine's.
bool IsBondBusiness(const Sim::TOrder& Order) {
    return GoodsOf(Order.Terms).starts_with("bond");
}

} // namespace

// Members are built in the order of their declaration: the witness first, then the rig, then the
// chance, so the date is read when the rig already stands. The witness also outlives the rig whose
// host it watches.
TTradingDay::TTradingDay(const TRigOptions& Options)
    : FRig(Options), FChance(Options.Seed, "trading day", Clock::Today().ToYMD()) {
    // The hedge has to stay last, because RefuseSome draws a bond code from the first two pairs.
    // The market must list at least one bond; with just one, the first two pairs are the same.
    const TStrings Bonds = FRig.Market().Codes(Sim::TSecurityType::Bond);
    FPairs = {{"TF2406", Bonds.front()}, {"TF2406", Bonds.back()}, {"TF2409", ""}};
    FStocks = {"000001", "000002", "600001", "600002"};
    FWitness.Watch(FRig.Host());
    OpenSession();
}

// Sessions

void TTradingDay::OpenSession() {
    Sim::TFeeSchedule Fees = Sim::UsualFees;
    Fees.Commission.Minimum = 0;
    FRig.Exchange().SetFees(NewFeeLists(Fees));
    FRig.Exchange().SetCash(Sim::FuturesAccountID, 100'000'000);
    FRig.StartLibrary();
    Disturb();

    for (const TPair& Pair : FPairs)
        RecordOf(Pair);
    const auto Modes = FRig.Controllor().GetTradeModeList();
    // A later session may find the mode already stored, and then it is kept as it is. The start
    // amount of 500 lies among the basket orders of a usual step, 200 to 500 shares for one
    // multiple and 400 to 1,000 for two.
    if (!Modes->FindMode(SplitMode)) {
        const auto Mode = Modes->AddMode(SplitMode);
        Mode->SetOpenStartAmount(5 * Lot);
        Mode->SetOpenSplitAmount(2);
        Mode->SetCloseStartAmount(5 * Lot);
        Mode->SetCloseSplitAmount(2);
    }
    FValuations.clear();
    const auto Today = FRig.Exchange().Orders({.TodayOnly = true});
    FDate = Clock::Today().ToYMD();
    // After a restart within the day the exchange still lists the earlier orders. If the last is
    // number 40, counting goes on at 41; from 0, the first forty would be noted again as
    // re-orders.
    FLastOrder = Today.empty() ? 0 : Today.back().No;
}

// The pushes get a seed of their own, drawn from the day's chance. Each call uses up one draw, so
// adding or dropping a call changes all later choices of the same seed.
void TTradingDay::Disturb() {
    FRig.Exchange().Pushes().StartChaos(static_cast<unsigned>(Between(0, 1'000'000)));
}

// The first round fills whole and builds the holdings; the second fills nothing, so its single
// lots stay open. The fill mode is still None on return.
void TTradingDay::TradeTheEve() {
    for (const auto& [Mode, Lots] : {std::pair(TFillMode::Whole, EveLots), std::pair(TFillMode::None, 1)}) {
        FRig.Exchange().SetFillMode(Mode);
        const TPriceLevelRec Prices = Bond::TakingPrices(TArbSide::Open);
        for (const TPair& Pair : FPairs)
            OrderPair(Pair, TArbSide::Open, Prices, Lots);
        for (const std::string_view Contract : IndexContracts) {
            OrderBasket(Contract, TArbSide::Open, Prices, Lots);
            OrderIndexFutures(Contract, TArbSide::Open, Prices, Lots);
        }
    }
}

// Coming to rest has to be first, while the library still runs and can take in what is on its way.
// The witness is set to watch again after the rig's restart, before the session opens.
void TTradingDay::StartNextDay() {
    ComeToRest();
    FRig.Restart(Clock::Today().AddDays(1));
    FWitness.Watch(FRig.Host());
    // Numbers begin again with the day, so yesterday's count would claim orders that no call has
    // placed yet.
    FLastReturned = 0;
    OpenSession();
}

void TTradingDay::Restart() {
    if (!FRig.Exchange().OpenOrders().empty())
        FWitness.Note("the library", "restarted with orders open");
    FRig.StopLibrary();
    // With the library stopped, no delayed re-order is under way. The flag is cleared before
    // NoteNewOrders, which then counts every order so far as returned.
    FTimersRun = false;
    NoteNewOrders();
    // These fills, rejections and cancels happen while the library is down, so it has to learn of
    // them when it starts again.
    TouchOpenOrders();
    if (OneIn(2)) {
        FRig.Restart();
        FWitness.Watch(FRig.Host());
    }
    OpenSession();
}

// Held cancels and parked pushes are let go before the time passes, so that the 3000 ms also cover
// the re-orders they set off. The disturbance starts again only when all has been awaited.
void TTradingDay::ComeToRest() {
    FRig.Exchange().ReleaseCancels();
    FRig.Exchange().Pushes().StopChaos();
    FRig.Pass(RestMs, DrainTickMs);
    Await();
    Disturb();
}

// A draw of 200 sets the clock to 23:59:59.800. One PassTime moves it by 50 to 900 ms, so the
// first may fall short, but even from 600 ms before midnight the twelfth at the latest gets there.
void TTradingDay::RunPastMidnight() {
    Clock::SetNow(Clock::Today().AddDays(1).AddMSecs(-Between(50, 600)));
}

// If the clock has not moved since the last wait, NoteNewOrders has already brought FLastReturned
// up to date.
void TTradingDay::AwaitTimers() {
    if (FTimersRun)
        Await();
}

void TTradingDay::Await() {
    FRig.Settle();
    // Cleared after the wait and before the orders are noted; otherwise FLastReturned would stay
    // behind.
    FTimersRun = false;
    NoteNewOrders();
    NoteValuations();
}

// What happened

void TTradingDay::NoteNewOrders(bool BondsAreFirst, bool IndexIsFirst) {
    // Ends the placing that a method has announced with the number of the last order before its
    // call.
    FWitness.SetPlacingAfter(0);
    // This goes before the loop: with yesterday's last number at 40, the new day's orders 1 to 40
    // would be passed over as known.
    if (Clock::Today().ToYMD() != FDate)
        FollowTheDate();
    for (const Sim::TOrder& Order : FRig.Exchange().Orders({.TodayOnly = true})) {
        // Outcomes are noted for known orders too, since an old order may have been filled or
        // cancelled since the last look.
        FWitness.NoteOutcome(Order);
        if (Order.No <= FLastOrder)
            continue;
        FLastOrder = Order.No;
        // OrderPair passes true and false: a new bond order is then a first order, while an index
        // order that turns up at the same time is a re-order. With neither flag, as from Step,
        // whatever is new is a re-order.
        if (!(IsBondBusiness(Order) ? BondsAreFirst : IndexIsFirst))
            FWitness.NoteReOrder(Order);
        else if (IsBondBusiness(Order) && FTerms.FirstBondOrders)
            FTerms.FirstBondOrders->emplace(Order.Date, Order.No);
    }
    // A delayed re-order of the index engine may be under way on the timer's thread.
    if (!FTimersRun)
        FLastReturned = FLastOrder;
}

// The library has run into a new day, on which the exchange numbers afresh. What is counted by number starts
// again as on a restart, and a valuation of the new day's book is no quote.
void TTradingDay::FollowTheDate() {
    FDate = Clock::Today().ToYMD();
    FLastOrder = 0;
    FLastReturned = 0;
    FValuations.clear();
    FWitness.StartDay();
}

// A floating profit that moves while the holding does not has heard a quote.
void TTradingDay::NoteValuations() {
    // Holding 5 with a profit of 100 and then 130 is noted. Holding 5 and then 3 is not, since the
    // trade itself may have moved the profit. A first sight is compared with itself and notes
    // nothing.
    const auto Note = [this](const std::string& Goods, int Held, Currency Profit) {
        const auto [Last, IsFirst] = FValuations.try_emplace(Goods, Held, Profit);
        if (Last->second.first == Held && Last->second.second != Profit)
            FWitness.Note(Goods, "revalued by a quote");
        Last->second = {Held, Profit};
    };
    const Bond::TBondArbFigures Pair = RecordOf(FPairs.front())->GetRow();
    Note("bonds", Pair.StockArbHold, Pair.StockFloatProfit);
    Note("bond futures", Pair.FutuArbHold, Pair.FutuFloatProfit);
    if (const auto Held = FRig.Held())
        for (const auto& Item : {Held->GetHoldItem(FStocks.front()), Held->GetFutuHold()})
            if (Item)
                Note(Item->IsFutures() ? "index futures" : "stocks", Item->GetHoldAmount(), Item->GetProfitF());
}

// This object has not seen which bond orders of the crashed day were first ones, so that list is
// given up and NoteNewOrders adds no more to it. With 40 given, today's orders from 41 on may be
// missing from the books.
void TTradingDay::ForgiveOrdersAfter(int OrderNo) {
    FTerms.FirstBondOrders.reset();
    for (const Sim::TOrder& Order : FRig.Exchange().Orders({.TodayOnly = true}))
        if (Order.No > OrderNo)
            FTerms.Unrecorded.emplace(Order.Date, Order.No);
}

// Nothing is awaited here. To compare books and exchange at rest, call ComeToRest first. A
// complaint of the witness counts as a difference even where the books agree.
TAuditReport TTradingDay::Audit() {
    TAuditReport Report = AuditBooks(FRig.Exchange(), *Bond::TBondRig::Records(), *FRig.Book(), FTerms);
    for (const std::string& Line : FWitness.Complaints())
        Report.Differences.push_back("the log says: " + Line);
    return Report;
}

void TTradingDay::Step() {
    using TDeed = void (TTradingDay::*)();
    // Repeats are weights: of 18 entries FollowUpIndex has three, so it comes up one time in six.
    // Changing the table changes what a given seed does.
    constexpr TDeed Deeds[] = {
        &TTradingDay::PlaceBonds,      &TTradingDay::PlaceBonds,        &TTradingDay::PlaceStocks,
        &TTradingDay::PlaceOneStock,   &TTradingDay::PlaceIndexFutures, &TTradingDay::PlaceIndexFutures,
        &TTradingDay::FollowUpBonds,   &TTradingDay::FollowUpBonds,     &TTradingDay::FollowUpIndex,
        &TTradingDay::FollowUpIndex,   &TTradingDay::FollowUpIndex,     &TTradingDay::TouchOpenOrders,
        &TTradingDay::TouchOpenOrders, &TTradingDay::ChangeMood,        &TTradingDay::RefuseSome,
        &TTradingDay::PassTime,        &TTradingDay::PassTime,          &TTradingDay::Await};
    if (OneIn(3))
        FRig.Market().Step();
    (this->*AnyOf(Deeds))();
    // The placing methods have counted their own orders by now, so this finds the re-orders of the
    // other deeds and those that came in since.
    NoteNewOrders();
}

// The trader
//
// As the index engine makes its book anew at midnight, it shows for a moment no basket, or one without its
// members. The trader then finds nothing there to act on.

// Mostly prices that trade at once or rest a little away from the market.
TPriceLevelRec TTradingDay::AnyPrices(TArbSide Side) {
    const bool Opens = Side == TArbSide::Open;
    TPriceLevelRec Prices = Bond::TakingPrices(Side);
    // Each leg keeps its taking price half the time, goes to the market price one time in twelve,
    // and otherwise rests at the third level: when opening, Ask3 for the futures and Bid3 for the
    // other leg.
    if (OneIn(2))
        Prices.FutuLevel = OneIn(6) ? TPriceKind::Market : Opens ? TPriceKind::Ask3 : TPriceKind::Bid3;
    if (OneIn(2))
        Prices.BondLevel = OneIn(6) ? TPriceKind::Market : Opens ? TPriceKind::Bid3 : TPriceKind::Ask3;
    Prices.FutuOffset = Between(-1, 2);
    Prices.BondOffset = Between(-1, 2);
    return Prices;
}

Ref<Bond::IBondArbDataItem> TTradingDay::RecordOf(const TPair& Pair) {
    return Bond::TBondRig::Records()->GetItemsByCode(Pair.Contract, Pair.Bond);
}

void TTradingDay::OrderPair(const TPair& Pair, TArbSide Side, const TPriceLevelRec& Prices, int Lots) {
    const auto Controllor = Bond::TBondRig::Controllor();
    const int ArbNo = RecordOf(Pair)->GetArbNo();
    FWitness.SetPlacingAfter(FLastOrder);
    // Three lots go with 3,000 bonds; a hedge has no bond leg and orders the futures alone.
    if (Pair.Bond.empty())
        Controllor->DoFutuEntrust(ArbNo, Pair.Contract, Side, Prices, Lots,
                                  {THedgeType::Hedge, IntToStr(Between(1, 2))});
    else
        Controllor->DoBothEntrust(ArbNo, Pair.Bond, Pair.Contract, Side, Prices, Lots * BondsPerContract, Lots);
    NoteNewOrders(true, false);
}

void TTradingDay::OrderBasket(std::string_view Contract, TArbSide Side, const TPriceLevelRec& Prices,
                              int Multiples) {
    Basis::TBasisRig::TMembers Members;
    // The size before each addition sets the amount: 200, 300, 400 and 500 shares for one
    // multiple.
    for (const std::string& Code : FStocks)
        Members.push_back({Code, Lot * (2 + static_cast<int>(Members.size()))});
    const auto Live = FRig.Live(Side);
    if (!Live)
        return;
    Live->ChangeBasket(FRig.StoreBasket("basket", Members).Get(), Contract);
    Sim::AwaitQueued(FRig.Services().Quotes().FeedThread());
    Live->SetPriceType(Prices.BondLevel);
    Live->SetMultiples(Multiples);

    Basis::IBasisControllor& Controllor = FRig.Controllor();
    const auto Held = FRig.Held(Contract);
    if (!Held)
        return;
    // Half the orders go without a mode, as a null pointer.
    const auto Mode = OneIn(2) ? Controllor.GetTradeModeList()->FindMode(SplitMode) : nullptr;
    Controllor.InitArbNoCounter(Held.Get(), Side, TLeg::Both, 0);
    // Stands after the last early return, so that a placing announced here is also ended by
    // NoteNewOrders below.
    FWitness.SetPlacingAfter(FLastOrder);
    if (Side == TArbSide::Open)
        Controllor.BuyStockBasket(Held.Get(), Prices, Mode.Get());
    else
        Controllor.SellStockBasket(Held.Get(), Prices, Mode.Get());
    NoteNewOrders(false, true);
}

void TTradingDay::OrderIndexFutures(std::string_view Contract, TArbSide Side, const TPriceLevelRec& Prices,
                                    int Lots) {
    FWitness.SetPlacingAfter(FLastOrder);
    // The first call takes only the kind of price, so the drawn offset has no effect there.
    if (OneIn(3))
        FRig.Controllor().DoFutuEntrustAtPrice(Contract, Prices.FutuLevel, Lots, Side);
    else
        FRig.Controllor().DoFutuEntrust(Contract, Prices, Lots, Side);
    NoteNewOrders(false, true);
}

void TTradingDay::PlaceBonds() {
    const TPair Pair = AnyOf(FPairs);
    const TArbSide Side = AnySide();
    const TPriceLevelRec Prices = AnyPrices(Side);
    OrderPair(Pair, Side, Prices, Between(2, 5));
}

void TTradingDay::PlaceStocks() {
    const std::string_view Contract = AnyOf(IndexContracts);
    const TArbSide Side = AnySide();
    const TPriceLevelRec Prices = AnyPrices(Side);
    OrderBasket(Contract, Side, Prices, Between(1, 2));
}

// As a trader would, these two close no more than the position shows as free.
void TTradingDay::PlaceOneStock() {
    const auto Held = FRig.Held(AnyOf(IndexContracts));
    const auto Item = Held ? Held->GetHoldItem(AnyOf(FStocks)) : nullptr;
    const TArbSide Side = AnySide();
    // Any number from 100 to 600 may come up, so most amounts are no whole lots.
    const int Amount = Between(Lot, 6 * Lot);
    if (!Item)
        return;
    const Currency Price = Item->GetQuotePrice(OneIn(2) ? TPriceKind::Ask2 : TPriceKind::Bid2);
    if (Side == TArbSide::Close && Amount > Item->GetFreeAmount())
        return;
    FWitness.SetPlacingAfter(FLastOrder);
    FRig.Controllor().DoEntrustList(Held.Get(), Item->GetName(), Item->GetCName(), Price, Amount, Side, "0");
    NoteNewOrders(false, true);
}

void TTradingDay::PlaceIndexFutures() {
    const std::string_view Contract = AnyOf(IndexContracts);
    const TArbSide Side = AnySide();
    const TPriceLevelRec Prices = AnyPrices(Side);
    // Everything is drawn before the holding is looked at, so a position missing for a moment at
    // midnight does not shift the later choices.
    const int Lots = Between(2, 4);
    const auto Held = FRig.Held(Contract);
    const auto Futures = Held ? Held->GetFutuHold() : nullptr;
    // A closing of 4 lots with 3 free, or with no position shown, becomes an opening of 4 lots.
    const bool IsFree = Futures && Lots <= Futures->GetFreeAmount();
    OrderIndexFutures(Contract, IsFree ? Side : TArbSide::Open, Prices, Lots);
}

void TTradingDay::FollowUpBonds() {
    const auto Controllor = Bond::TBondRig::Controllor();
    const int ArbNo = RecordOf(AnyOf(FPairs))->GetArbNo();
    const TArbSide Side = AnySide();
    const TPriceLevelRec Prices = AnyPrices(Side);
    switch (Between(1, 3)) {
    case 1: Controllor->CancelEntrust(ArbNo, Side); break;
    case 2: Controllor->ReEntrust(ArbNo, Side, Prices); break;
    default: Controllor->CancelAndReEntrust(ArbNo, Side, Prices);
    }
}

void TTradingDay::FollowUpIndex() {
    Basis::IBasisControllor& Controllor = FRig.Controllor();
    const auto Held = FRig.Held(AnyOf(IndexContracts));
    const TArbSide Side = AnySide();
    const TPriceLevelRec Prices = AnyPrices(Side);
    const TLeg Legs = AnyLeg();
    if (!Held)
        return;
    const auto Item = OneIn(2) ? Held->GetFutuHold() : Held->GetHoldItem(AnyOf(FStocks));
    if (!Item)
        return;
    // The first three cases act on the one item, the others on the whole position. Both 7 and the
    // fall from 6 end in the default.
    switch (Between(1, 7)) {
    case 1: Controllor.CancelFutuEntrust(Item.Get(), Side); break;
    case 2: Controllor.ReEntrust(Held.Get(), Item.Get(), Side, Prices); break;
    case 3: Controllor.CancelAndReEntrust(Held.Get(), Item.Get(), Side, Prices); break;
    case 4: Controllor.CancelEntrustBoth(Held.Get(), Side, Legs); break;
    case 5: Controllor.CancelAndReEntrustBoth(Held.Get(), Side, Prices, Legs); break;
    case 6:
        // The cancels are still coming in while the rest is ordered.
        Controllor.CancelEntrustBoth(Held.Get(), Side, Legs);
        [[fallthrough]];
    default: Controllor.ReEntrustBoth(Held.Get(), Side, Prices, Legs);
    }
}

// The exchange and the clock

// Purchases fill in whole lots, or their re-orders would be rounded up beyond the plan.
void TTradingDay::TouchOpenOrders() {
    Sim::TExchange& Exchange = FRig.Exchange();
    Sim::AwaitQueued(FRig.Services().Quotes().FeedThread());
    // The number of open orders depends on timing, and must not shift the day's later choices.
    Sim::TChance Fate(static_cast<unsigned>(Between(0, 1'000'000)), "open orders");
    for (const Sim::TOrder& Order : Exchange.OpenOrders()) {
        const bool IsBond = Order.Terms.Goods == Sim::TGoods::Bond;
        // Stock purchases and all bond orders move in steps of 100, stock sales and futures in
        // steps of one.
        const int Unit = !Order.Terms.IsFutures() && (Order.Opens() || IsBond) ? Lot : 1;
        const int Units = Order.Rest() / Unit;
        const int Draw = Fate.Whole(1, 10);
        // Of ten draws, four fill a part, one fills the rest, one ends the order and four leave it
        // alone. A purchase of 500 has 5 units, and a part is 100 to 400, so something stays open.
        // A single unit is never split.
        if (Draw <= 4 && Units > 1)
            Exchange.Fill(Order.No, Unit * Fate.Whole(1, Units - 1));
        else if (Draw == 5)
            Exchange.FillRest(Order.No);
        else if (Draw == 6 && Order.Filled == 0)
            Exchange.Reject(Order.No);
        else if (Draw == 6)
            Exchange.Cancel(Order.No);
    }
}

void TTradingDay::ChangeMood() {
    constexpr TFillMode Modes[] = {TFillMode::Book, TFillMode::Book, TFillMode::None, TFillMode::Whole};
    constexpr TPushTiming Timings[] = {TPushTiming::Racing, TPushTiming::Early, TPushTiming::CallingThread};
    Sim::TExchange& Exchange = FRig.Exchange();
    Exchange.SetFillMode(AnyOf(Modes));
    Exchange.Pushes().SetTiming(AnyOf(Timings));
    // Held cancels stay back until a later change of mood or ComeToRest releases them.
    if (OneIn(3))
        Exchange.HoldCancels();
    else
        Exchange.ReleaseCancels();
}

void TTradingDay::RefuseSome() {
    Sim::TExchange& Exchange = FRig.Exchange();
    // Earlier faults are dropped first, so they last from one call to the next and do not pile up.
    Exchange.ClearFaults();
    TStrings Codes{AnyOf(FStocks), std::string(AnyOf(IndexContracts)), FPairs[Between(0, 1)].Bond};
    Codes.push_back(AnyOf(FPairs).Contract);
    for (const std::string& Code : Codes) {
        const std::string Goods = GoodsOf(Sim::TermsOf(FRig.Market().FindSecurity(Code).value()));
        // A code is refused one time in three and times out one time in twelve, but not both in
        // one call.
        if (OneIn(3))
            Exchange.Refuse(Code, TDayWitness::RefusalOf(Goods));
        else if (OneIn(8))
            Exchange.TimeOut(Code);
    }
    if (OneIn(8))
        Exchange.RefuseCancel(0);
    if (OneIn(3))
        Exchange.RefuseNext();
}

// Late pushes, parked pushes, saves and delayed re-orders all wait for the clock.
void TTradingDay::PassTime() {
    // Set before the clock moves: from here until the next wait, NoteNewOrders leaves
    // FLastReturned where it is, as a re-order may be under way on the timer's thread.
    FTimersRun = true;
    const int MSecs = Between(50, 900);
    // Reaching midnight exactly counts as passing it: from 23:59:59.800 a step of 200 ms is
    // enough.
    const bool PassesMidnight = Clock::Now().AddMSecs(MSecs) >= Clock::Today().AddDays(1);
    // The exchange forgets the late pushes that it still keeps when its day turns, and no book could learn of
    // those fills after it; a real line brings before midnight what happened before it. So none is kept back
    // from before the turn, though the pushes of fills in its last moment are still on their way across it.
    if (PassesMidnight) {
        FRig.Exchange().Pushes().StopChaos();
        // Counted before TouchOpenOrders, which may fill or end some of these orders ahead of the
        // turn.
        FOpenAtMidnight = static_cast<int>(FRig.Exchange().OpenOrders().size());
        TouchOpenOrders();
    }
    TManualClock::Advance(MSecs);
    if (PassesMidnight) {
        FRig.Exchange().OpenOrders(); // turns the exchange's day
        // Pushes may be kept back again only now that the exchange's day has turned.
        Disturb();
    }
    if (OneIn(2))
        Await();
}

} // namespace Vantrel::System
