#include "uBondArbDataItem.h"

#include "uDBModule.h"
#include "uMath.h"

namespace Vantrel::Bond {
namespace {

bool HasCode(const TBondArbRow& Record, TLeg Leg, std::string_view Code) {
    return IsSameText(Leg == TLeg::Futures ? Record.FutuCode : Record.StockCode, Code);
}

// The price at which the record holds what it holds now, as it is loaded: the average of its opening fills
// since it last held nothing, as a close takes its lots or bonds off at that average and leaves it as it was.
// Walked back from the newest order, so only the orders since then are read. The average of every opening fill
// where none is found (what is held was added to the record by hand).
template <class TOrders>
Currency HeldCostPrice(const TOrders& Orders, int Held, const TEntrustStat& Opened, int Multiplier) {
    Currency Balance;
    std::int64_t Amount = 0;
    for (auto Order = Orders.rbegin(); Order != Orders.rend() && Held > 0; ++Order) {
        const auto Row = (*Order)->GetRow();
        if (SideOf(Row) == TArbSide::Open) {
            Amount += Row.BusinessAmount;
            Balance += Row.BusinessBalance;
            Held -= Row.BusinessAmount;
        } else {
            Held += Row.BusinessAmount;
        }
    }
    if (Amount <= 0 || Balance <= 0)
        return Opened.AvgPrice;
    return Balance / (Amount * Multiplier);
}

// From then on the fills are taken in the order in which they come, which the order list alone does not tell: a
// close placed before an open may be filled after it. An opening fill adds its lots or bonds at its price, a
// closing one takes them off at the average, and a leg that comes to hold nothing starts afresh.
// Orders loaded again (on a new day, or for an answer of an earlier one) are worked out afresh, as a start
// works them out.
template <class TOrders>
Currency FollowHeldCost(THeldCost& Cost, const TOrders& Orders, int Load, int Held, const TEntrustStat& Opened,
                        int Multiplier) {
    if (Cost.Load != Load) {
        Cost = THeldCost();
        Cost.Load = Load;
    }
    const bool IsLoaded = Cost.IsFollowed;
    Cost.IsFollowed = true;
    for (const auto& Order : Orders) {
        const auto Row = Order->GetRow();
        auto& [SeenAmount, SeenBalance] = Cost.Seen[&*Order];
        const std::int64_t Amount = Row.BusinessAmount - std::exchange(SeenAmount, Row.BusinessAmount);
        const Currency Balance = Row.BusinessBalance - std::exchange(SeenBalance, Row.BusinessBalance);
        if (!IsLoaded || Amount <= 0)
            continue;
        if (SideOf(Row) == TArbSide::Open) {
            const std::int64_t Before = std::max<std::int64_t>(Cost.Amount, 0);
            Cost.Price = (Cost.Price * (Before * Multiplier) + Balance) / ((Before + Amount) * Multiplier);
            Cost.Amount = Before + Amount;
        } else {
            Cost.Amount -= Amount;
        }
    }
    // What is held may also have been set by hand; it is held at the same price.
    if (!IsLoaded || Held <= 0 || Cost.Price <= 0)
        Cost.Price = Held > 0 ? HeldCostPrice(Orders, Held, Opened, Multiplier) : Currency(0);
    Cost.Amount = Held;
    return Cost.Price;
}

// The position is short the futures and long the bond. What is no longer held has no floating profit, and
// without a price of the leg yet the profit stays as it was stored.
Currency FloatProfit(TLeg Leg, int Held, Currency CostPrice, Currency Price, Currency Stored) {
    if (Held == 0)
        return 0;
    if (Price <= 0)
        return Stored;
    return Leg == TLeg::Futures ? (CostPrice - Price) * FutuMultiplier * Held : (Price - CostPrice) * Held;
}

} // namespace

TBondArbFigures TBondArbDataItem::GetRow() {
    const std::scoped_lock Guard(FGuard);
    return FRow;
}

TFutuEntrustList& TBondArbDataItem::FutuOrders() {
    return *FFutuOrders.Get([this] { return Make<TFutuEntrustList>(GetArbNo()); });
}

TBondEntrustList& TBondArbDataItem::BondOrders() {
    return *FBondOrders.Get([this] { return Make<TBondEntrustList>(GetArbNo()); });
}

void TBondArbDataItem::Follow(TChangeHandler OnChange) {
    FOnChange = std::move(OnChange);
    SumLoadedOrders();
    FutuOrders().SetOnChange(FGate.Bind<&TBondArbDataItem::OnFutuOrdersChange>(this));
    BondOrders().SetOnChange(FGate.Bind<&TBondArbDataItem::OnBondOrdersChange>(this));
}

// The orders are the truth: the stored figures lack what is pending, and a crash may have left them behind.
void TBondArbDataItem::SumLoadedOrders() {
    if (FutuOrders().GetCount() > 0)
        SumFutuOrders();
    if (BondOrders().GetCount() > 0)
        SumBondOrders();
}

bool TBondArbDataItem::StartDay() {
    const bool FutuStarted = FutuOrders().StartDay();
    const bool BondStarted = BondOrders().StartDay();
    SumLoadedOrders();
    Publish();
    return FutuStarted && BondStarted;
}

// The list stays locked until the figures are written, so older sums never replace newer ones.
void TBondArbDataItem::SumFutuOrders() {
    const auto Locked = FutuOrders().LockList();
    const auto [Open, Close] = FutuOrders().GetStat();
    const int Held = Narrow<int>(Read(&TRow::FutuAdjustTotal) + Open.BusinessAmount - Close.BusinessAmount);
    const Currency HeldPrice =
        FollowHeldCost(FFutuHeldCost, Locked, FutuOrders().Loads(), Held, Open, FutuMultiplier);
    const std::scoped_lock Guard(FGuard);
    FRow.FutuArbHold = Held;
    FRow.FutuCost = Open.BusinessBalance;
    FRow.FutuRevenue = Close.BusinessBalance;
    FRow.FutuOpenCostPrice = Open.AvgPrice;
    FRow.FutuCloseCostPrice = Close.AvgPrice;
    FRow.FutuOpenTotal = Open.Total();
    FRow.FutuCloseTotal = Close.Total();
    FRow.FutuOpenUnReissued = Open.UnReissuedCancel;
    FRow.FutuCloseUnReissued = Close.UnReissuedCancel;
    FRow.FutuOpenPending = Open.Pending();
    FRow.FutuClosePending = Close.Pending();
    FFutuHeldPrice = HeldPrice;
    FRow.FutuFloatProfit =
        FloatProfit(TLeg::Futures, FRow.FutuArbHold, FFutuHeldPrice, FFutuPrice, FRow.FutuFloatProfit);
}

void TBondArbDataItem::SumBondOrders() {
    const auto Locked = BondOrders().LockList();
    const auto [Buy, Sell] = BondOrders().GetStat();
    const int Held = Narrow<int>(Read(&TRow::StockAdjustTotal) + Buy.BusinessAmount - Sell.BusinessAmount);
    const Currency HeldPrice = FollowHeldCost(FStockHeldCost, Locked, BondOrders().Loads(), Held, Buy, 1);
    const std::scoped_lock Guard(FGuard);
    FRow.StockArbHold = Held;
    FRow.StockCost = Buy.BusinessBalance;
    FRow.StockRevenue = Sell.BusinessBalance;
    FRow.StockBuyCostPrice = Buy.AvgPrice;
    FRow.StockSellCostPrice = Sell.AvgPrice;
    FRow.StockBuyTotal = Buy.Total();
    FRow.StockSellTotal = Sell.Total();
    FRow.StockBuyUnReissued = Buy.UnReissuedCancel;
    FRow.StockSellUnReissued = Sell.UnReissuedCancel;
    FRow.StockBuyPending = Buy.Pending();
    FRow.StockSellPending = Sell.Pending();
    FStockHeldPrice = HeldPrice;
    FRow.StockFloatProfit =
        FloatProfit(TLeg::Spot, FRow.StockArbHold, FStockHeldPrice, FStockPrice, FRow.StockFloatProfit);
}

void TBondArbDataItem::OnFutuOrdersChange(int) {
    SumFutuOrders();
    Publish();
}

void TBondArbDataItem::OnBondOrdersChange(int) {
    SumBondOrders();
    Publish();
}

void TBondArbDataItem::Publish() {
    FOnChange(TChangeKind::Modified, this);
    const std::scoped_lock Guard(FStoreLock);
    GetDBModule().UpdateBondArbDataItem(GetRow());
}

void TBondArbDataItem::TakePrice(TLeg Leg, std::string_view Code, Currency Price) {
    {
        const std::scoped_lock Guard(FGuard);
        if (!HasCode(FRow, Leg, Code))
            return;
        if (Leg == TLeg::Futures) {
            FFutuPrice = Price;
            FRow.FutuFloatProfit = FloatProfit(Leg, FRow.FutuArbHold, FFutuHeldPrice, Price, 0);
        } else {
            FStockPrice = Price;
            FRow.StockFloatProfit = FloatProfit(Leg, FRow.StockArbHold, FStockHeldPrice, Price, 0);
        }
    }
    FOnChange(TChangeKind::Quote, this);
}

void TBondArbDataItem::TakeAccountHold(TLeg Leg, std::string_view Code, int Amount) {
    {
        const std::scoped_lock Guard(FGuard);
        if (!HasCode(FRow, Leg, Code))
            return;
        (Leg == TLeg::Futures ? FRow.FutuAccountHold : FRow.StockAccountHold) = Amount;
    }
    Publish();
}

} // namespace Vantrel::Bond
