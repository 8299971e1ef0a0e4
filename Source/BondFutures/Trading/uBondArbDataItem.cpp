#include "uBondArbDataItem.h"

#include "uDBModule.h"
#include "uMath.h"

namespace Vantrel::Bond {
namespace {

bool HasCode(const TBondArbRow& Record, TLeg Leg, std::string_view Code) {
    return IsSameText(Leg == TLeg::Futures ? Record.FutuCode : Record.StockCode, Code);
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
    const std::scoped_lock Guard(FGuard);
    FRow.FutuArbHold = Narrow<int>(FRow.FutuAdjustTotal + Open.BusinessAmount - Close.BusinessAmount);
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
}

void TBondArbDataItem::SumBondOrders() {
    const auto Locked = BondOrders().LockList();
    const auto [Buy, Sell] = BondOrders().GetStat();
    const std::scoped_lock Guard(FGuard);
    FRow.StockArbHold = Narrow<int>(FRow.StockAdjustTotal + Buy.BusinessAmount - Sell.BusinessAmount);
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
        // The position is short the futures and long the bond.
        if (Leg == TLeg::Futures)
            FRow.FutuFloatProfit = (FRow.FutuOpenCostPrice - Price) * FutuMultiplier * FRow.FutuArbHold;
        else
            FRow.StockFloatProfit = (Price - FRow.StockBuyCostPrice) * FRow.StockArbHold;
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
