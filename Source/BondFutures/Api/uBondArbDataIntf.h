// The arbitrage records of one account pair. Any thread may call them; uBondRows.h explains the fields.
#pragma once

#include "uBondEntrustDataIntf.h"

namespace Vantrel::Bond {

// A record's row and the figures that are worked out from its orders but never stored.
struct TBondArbFigures : TBondArbRow {
    int FutuOpenUnReissued = 0; // cancelled and not yet placed again
    int FutuCloseUnReissued = 0;
    int FutuOpenPending = 0; // still open at the exchange
    int FutuClosePending = 0;
    int StockBuyUnReissued = 0;
    int StockSellUnReissued = 0;
    int StockBuyPending = 0;
    int StockSellPending = 0;

    bool operator==(const TBondArbFigures&) const = default;
};

class IBondArbDataItem : public virtual IInterface {
public:
    static constexpr TGuid IID{"{16DEFA02-7A65-492E-AF1D-838F0C1E9BD4}"};

    virtual int GetArbNo() = 0;
    virtual void SetArbNo(int Value) = 0;
    virtual int GetBasisNo() = 0;
    virtual void SetBasisNo(int Value) = 0;
    virtual std::string GetFutuCode() = 0;
    virtual void SetFutuCode(std::string_view Value) = 0;
    virtual std::string GetStockCode() = 0;
    virtual void SetStockCode(std::string_view Value) = 0;
    virtual std::string GetStockName() = 0;
    virtual void SetStockName(std::string_view Value) = 0;
    virtual int GetFutuArbHold() = 0;
    virtual void SetFutuArbHold(int Value) = 0;
    virtual int GetFutuAccountHold() = 0;
    virtual void SetFutuAccountHold(int Value) = 0;
    virtual int GetStockArbHold() = 0;
    virtual void SetStockArbHold(int Value) = 0;
    virtual int GetStockAccountHold() = 0;
    virtual void SetStockAccountHold(int Value) = 0;
    virtual Currency GetStockCost() = 0;
    virtual void SetStockCost(Currency Value) = 0;
    virtual Currency GetStockRevenue() = 0;
    virtual void SetStockRevenue(Currency Value) = 0;
    virtual Currency GetFutuCost() = 0;
    virtual void SetFutuCost(Currency Value) = 0;
    virtual Currency GetFutuRevenue() = 0;
    virtual void SetFutuRevenue(Currency Value) = 0;
    virtual Currency GetFutuOpenCostPrice() = 0;
    virtual void SetFutuOpenCostPrice(Currency Value) = 0;
    virtual Currency GetFutuCloseCostPrice() = 0;
    virtual void SetFutuCloseCostPrice(Currency Value) = 0;
    virtual Currency GetStockBuyCostPrice() = 0;
    virtual void SetStockBuyCostPrice(Currency Value) = 0;
    virtual Currency GetStockSellCostPrice() = 0;
    virtual void SetStockSellCostPrice(Currency Value) = 0;
    virtual Currency GetFutuFloatProfit() = 0;
    virtual void SetFutuFloatProfit(Currency Value) = 0;
    virtual Currency GetStockFloatProfit() = 0;
    virtual void SetStockFloatProfit(Currency Value) = 0;
    virtual std::int64_t GetFutuOpenTotal() = 0;
    virtual void SetFutuOpenTotal(std::int64_t Value) = 0;
    virtual std::int64_t GetFutuCloseTotal() = 0;
    virtual void SetFutuCloseTotal(std::int64_t Value) = 0;
    virtual std::int64_t GetStockBuyTotal() = 0;
    virtual void SetStockBuyTotal(std::int64_t Value) = 0;
    virtual std::int64_t GetStockSellTotal() = 0;
    virtual void SetStockSellTotal(std::int64_t Value) = 0;
    virtual std::int64_t GetFutuAdjustTotal() = 0;
    virtual void SetFutuAdjustTotal(std::int64_t Value) = 0;
    virtual std::int64_t GetStockAdjustTotal() = 0;
    virtual void SetStockAdjustTotal(std::int64_t Value) = 0;
    virtual int GetFutuOpenUnReissued() = 0;
    virtual void SetFutuOpenUnReissued(int Value) = 0;
    virtual int GetFutuCloseUnReissued() = 0;
    virtual void SetFutuCloseUnReissued(int Value) = 0;
    virtual int GetFutuOpenPending() = 0;
    virtual void SetFutuOpenPending(int Value) = 0;
    virtual int GetFutuClosePending() = 0;
    virtual void SetFutuClosePending(int Value) = 0;
    virtual int GetStockBuyUnReissued() = 0;
    virtual void SetStockBuyUnReissued(int Value) = 0;
    virtual int GetStockSellUnReissued() = 0;
    virtual void SetStockSellUnReissued(int Value) = 0;
    virtual int GetStockBuyPending() = 0;
    virtual void SetStockBuyPending(int Value) = 0;
    virtual int GetStockSellPending() = 0;
    virtual void SetStockSellPending(int Value) = 0;

    virtual Ref<IFutuEntrustList> GetFutuEntrustList() = 0;
    virtual Ref<IBondEntrustList> GetBondEntrustList() = 0;
    virtual bool HasEntrusts() = 0;
    // All fields, as of one moment.
    virtual TBondArbFigures GetRow() = 0;
};

// Answers for IChangeNotify, with the record as the item: Added for its first order and Deleted on the main
// thread, Modified on the main or the push thread, Quote on the host's quote thread.
class IBondArbDataList : public virtual IInterface {
public:
    static constexpr TGuid IID{"{804C1416-1E13-492E-B5D8-BBE7C2344EB7}"};

    virtual Ref<IBondArbDataItem> GetItem(int Index) = 0;
    virtual int GetCount() = 0;
    // Appends an empty record, which is neither stored nor followed.
    virtual Ref<IBondArbDataItem> NewItem() = 0;
    virtual void DeleteByArbNo(IBondArbDataItem& Record) = 0;
    // Creates and stores the record when the pair has none. Empty when both codes are blank. A contract's hedge
    // record has an empty bond code.
    virtual Ref<IBondArbDataItem> GetItemsByCode(std::string_view FutuCode, std::string_view StockCode) = 0;
    virtual Ref<IBondArbDataItem> GetItemByArbNo(int ArbNo) = 0;
    virtual void Notify(TChangeKind Kind, IBondArbDataItem* Record) = 0;
};

} // namespace Vantrel::Bond
