// One arbitrage record: its figures, and the two order lists from which they are worked out. Any thread may use
// it.
//
// Locks: an order list's, then the guard of the figures. The store lock is taken with neither held by a push,
// and before the database's. Handlers are called under none of the record's own.
#pragma once

#include "uBondArbDataIntf.h"
#include "uBondEntrustData.h"

#include <unordered_map>

namespace Vantrel::Bond {

// What one leg of a record holds and the price at which it holds it, followed fill by fill; and how much of
// each order had been filled, and for how much money, when it was last looked at.
struct THeldCost {
    std::unordered_map<const void*, std::pair<std::int64_t, Currency>> Seen;
    std::int64_t Amount = 0;
    Currency Price;
    bool IsFollowed = false;
    int Load = 0; // of the orders that Seen is of
};

class TBondArbDataItem final : public TInterfacedObject, public virtual IBondArbDataItem {
public:
    using TRow = TBondArbFigures;

    explicit TBondArbDataItem(const TBondArbRow& Row = {})
        : FRow{Row}, FFutuHeldPrice(Row.FutuOpenCostPrice), FStockHeldPrice(Row.StockBuyCostPrice) {}

    int GetArbNo() override { return Read(&TRow::ArbNo); }
    void SetArbNo(int Value) override { Write(&TRow::ArbNo, Value); }
    int GetBasisNo() override { return Read(&TRow::BasisNo); }
    void SetBasisNo(int Value) override { Write(&TRow::BasisNo, Value); }
    std::string GetFutuCode() override { return Read(&TRow::FutuCode); }
    void SetFutuCode(std::string_view Value) override { Write(&TRow::FutuCode, Value); }
    std::string GetStockCode() override { return Read(&TRow::StockCode); }
    void SetStockCode(std::string_view Value) override { Write(&TRow::StockCode, Value); }
    std::string GetStockName() override { return Read(&TRow::StockName); }
    void SetStockName(std::string_view Value) override { Write(&TRow::StockName, Value); }
    int GetFutuArbHold() override { return Read(&TRow::FutuArbHold); }
    void SetFutuArbHold(int Value) override { Write(&TRow::FutuArbHold, Value); }
    int GetFutuAccountHold() override { return Read(&TRow::FutuAccountHold); }
    void SetFutuAccountHold(int Value) override { Write(&TRow::FutuAccountHold, Value); }
    int GetStockArbHold() override { return Read(&TRow::StockArbHold); }
    void SetStockArbHold(int Value) override { Write(&TRow::StockArbHold, Value); }
    int GetStockAccountHold() override { return Read(&TRow::StockAccountHold); }
    void SetStockAccountHold(int Value) override { Write(&TRow::StockAccountHold, Value); }
    Currency GetStockCost() override { return Read(&TRow::StockCost); }
    void SetStockCost(Currency Value) override { Write(&TRow::StockCost, Value); }
    Currency GetStockRevenue() override { return Read(&TRow::StockRevenue); }
    void SetStockRevenue(Currency Value) override { Write(&TRow::StockRevenue, Value); }
    Currency GetFutuCost() override { return Read(&TRow::FutuCost); }
    void SetFutuCost(Currency Value) override { Write(&TRow::FutuCost, Value); }
    Currency GetFutuRevenue() override { return Read(&TRow::FutuRevenue); }
    void SetFutuRevenue(Currency Value) override { Write(&TRow::FutuRevenue, Value); }
    Currency GetFutuOpenCostPrice() override { return Read(&TRow::FutuOpenCostPrice); }
    void SetFutuOpenCostPrice(Currency Value) override { Write(&TRow::FutuOpenCostPrice, Value); }
    Currency GetFutuCloseCostPrice() override { return Read(&TRow::FutuCloseCostPrice); }
    void SetFutuCloseCostPrice(Currency Value) override { Write(&TRow::FutuCloseCostPrice, Value); }
    Currency GetStockBuyCostPrice() override { return Read(&TRow::StockBuyCostPrice); }
    void SetStockBuyCostPrice(Currency Value) override { Write(&TRow::StockBuyCostPrice, Value); }
    Currency GetStockSellCostPrice() override { return Read(&TRow::StockSellCostPrice); }
    void SetStockSellCostPrice(Currency Value) override { Write(&TRow::StockSellCostPrice, Value); }
    Currency GetFutuFloatProfit() override { return Read(&TRow::FutuFloatProfit); }
    void SetFutuFloatProfit(Currency Value) override { Write(&TRow::FutuFloatProfit, Value); }
    Currency GetStockFloatProfit() override { return Read(&TRow::StockFloatProfit); }
    void SetStockFloatProfit(Currency Value) override { Write(&TRow::StockFloatProfit, Value); }
    std::int64_t GetFutuOpenTotal() override { return Read(&TRow::FutuOpenTotal); }
    void SetFutuOpenTotal(std::int64_t Value) override { Write(&TRow::FutuOpenTotal, Value); }
    std::int64_t GetFutuCloseTotal() override { return Read(&TRow::FutuCloseTotal); }
    void SetFutuCloseTotal(std::int64_t Value) override { Write(&TRow::FutuCloseTotal, Value); }
    std::int64_t GetStockBuyTotal() override { return Read(&TRow::StockBuyTotal); }
    void SetStockBuyTotal(std::int64_t Value) override { Write(&TRow::StockBuyTotal, Value); }
    std::int64_t GetStockSellTotal() override { return Read(&TRow::StockSellTotal); }
    void SetStockSellTotal(std::int64_t Value) override { Write(&TRow::StockSellTotal, Value); }
    std::int64_t GetFutuAdjustTotal() override { return Read(&TRow::FutuAdjustTotal); }
    void SetFutuAdjustTotal(std::int64_t Value) override { Write(&TRow::FutuAdjustTotal, Value); }
    std::int64_t GetStockAdjustTotal() override { return Read(&TRow::StockAdjustTotal); }
    void SetStockAdjustTotal(std::int64_t Value) override { Write(&TRow::StockAdjustTotal, Value); }
    int GetFutuOpenUnReissued() override { return Read(&TRow::FutuOpenUnReissued); }
    void SetFutuOpenUnReissued(int Value) override { Write(&TRow::FutuOpenUnReissued, Value); }
    int GetFutuCloseUnReissued() override { return Read(&TRow::FutuCloseUnReissued); }
    void SetFutuCloseUnReissued(int Value) override { Write(&TRow::FutuCloseUnReissued, Value); }
    int GetFutuOpenPending() override { return Read(&TRow::FutuOpenPending); }
    void SetFutuOpenPending(int Value) override { Write(&TRow::FutuOpenPending, Value); }
    int GetFutuClosePending() override { return Read(&TRow::FutuClosePending); }
    void SetFutuClosePending(int Value) override { Write(&TRow::FutuClosePending, Value); }
    int GetStockBuyUnReissued() override { return Read(&TRow::StockBuyUnReissued); }
    void SetStockBuyUnReissued(int Value) override { Write(&TRow::StockBuyUnReissued, Value); }
    int GetStockSellUnReissued() override { return Read(&TRow::StockSellUnReissued); }
    void SetStockSellUnReissued(int Value) override { Write(&TRow::StockSellUnReissued, Value); }
    int GetStockBuyPending() override { return Read(&TRow::StockBuyPending); }
    void SetStockBuyPending(int Value) override { Write(&TRow::StockBuyPending, Value); }
    int GetStockSellPending() override { return Read(&TRow::StockSellPending); }
    void SetStockSellPending(int Value) override { Write(&TRow::StockSellPending, Value); }

    Ref<IFutuEntrustList> GetFutuEntrustList() override { return &FutuOrders(); }
    Ref<IBondEntrustList> GetBondEntrustList() override { return &BondOrders(); }
    bool HasEntrusts() override { return FutuOrders().GetCount() > 0 || BondOrders().GetCount() > 0; }
    TRow GetRow() override;

    // Loaded on first use.
    TFutuEntrustList& FutuOrders();
    TBondEntrustList& BondOrders();

    // Loads the orders. From here on the figures follow them, and each change goes to the handler.
    void Follow(TChangeHandler OnChange);
    // Loads the orders again for a new day, as Follow loads them at a start, and tells the handler. False when
    // a list could not be started, which then keeps the orders it had.
    bool StartDay();
    bool OwesDayStart() { return FutuOrders().OwesDayStart() || BondOrders().OwesDayStart(); }
    // Waits for a recalculation on another thread, so the caller must hold no order list's lock.
    void StopFollowing() { FGate.Close(); }

    // Each does nothing unless the code is that leg's.
    void TakePrice(TLeg Leg, std::string_view Code, Currency Price);
    void TakeAccountHold(TLeg Leg, std::string_view Code, int Amount);

private:
    template <class T, class TOwner>
    T Read(T TOwner::*Field) const {
        const std::scoped_lock Guard(FGuard);
        return FRow.*Field;
    }
    template <class T, class TOwner, class TValue>
    void Write(T TOwner::*Field, const TValue& Value) {
        const std::scoped_lock Guard(FGuard);
        FRow.*Field = Value;
    }

    // The figures from the orders, as a start works them out.
    void SumLoadedOrders();
    void SumFutuOrders();
    void SumBondOrders();
    void OnFutuOrdersChange(int ArbNo);
    void OnBondOrdersChange(int ArbNo);
    void Publish();

    mutable std::mutex FGuard;
    TRow FRow;
    // Under the guard: the price at which each leg holds what it holds now, which its floating profit is
    // measured against, and the leg's last price; 0 before its first quote.
    Currency FFutuHeldPrice;
    Currency FStockHeldPrice;
    Currency FFutuPrice;
    Currency FStockPrice;
    // Under the order list's lock of the leg.
    THeldCost FFutuHeldCost;
    THeldCost FStockHeldCost;
    // Keeps an older row from being stored over a newer one.
    std::mutex FStoreLock;
    TKept<TFutuEntrustList> FFutuOrders;
    TKept<TBondEntrustList> FBondOrders;
    TChangeHandler FOnChange;
    TCallGate FGate;
};

} // namespace Vantrel::Bond
