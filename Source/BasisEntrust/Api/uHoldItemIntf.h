// One security of a held basket, with its orders. Any thread may call it.
//
// The opening side buys stock or sells futures to open; the closing side does the reverse.
#pragma once

#include "uBasisControllorIntf.h"
#include "uEntrustIntf.h"
#include "uQuoteRec.h"

namespace Vantrel {
class IEntrustPackItem;
}

namespace Vantrel::Basis {

// Filled amounts by side.
struct TDealSums {
    int DealB = 0;
    int DealS = 0;
};

// What a live basket shows of a hold item, for one side.
struct TFollowedHold {
    int StillToOrder = 0;
    int DealAmount = 0;
    int HangAmount = 0;
    Currency LastEntrustPrice;
    Currency DealRate;
    int HoldAmountAcc = 0;
    int HoldAmountAccE = 0;
    int HoldAmount = 0;
    int FreeAmount = 0;

    int Sellable() const { return HoldAmountAccE < FreeAmount ? HoldAmountAccE : FreeAmount; }
    bool operator==(const TFollowedHold&) const = default;
};

class IHoldItem : public virtual IEntrustList {
public:
    static constexpr TGuid IID{"{83EAE2F6-89AF-40BA-B91D-0B97E883AE05}"};

    virtual bool DoDealUpdate(std::string_view EntrustNo, std::string_view Date, int Deal,
                              Currency Balance) = 0;
    virtual bool AddFutuEntrust(int EntrustNo, TArbSide Side, int Amount, TEntrustKind Stage) = 0;
    virtual bool AdjustEntrustNeed(TArbSide Side, int Amount, bool Add) = 0;
    // Before: the package has not been sent yet.
    virtual bool ProcessEntrustReply(IEntrustPackItem* Item, TEntrustKind Stage, bool Before) = 0;
    // Takes that share of the source's free amount, at the source's cost.
    virtual bool Merge(IHoldItem& Source, Currency Ratio) = 0;
    virtual std::optional<TDealSums> SumDealOfDate(std::string_view Date) = 0;

    // GetName is the security's code, and this its name.
    virtual std::string GetCName() = 0;
    virtual void SetCName(std::string_view Value) = 0;
    // Nothing is held, open or still to be ordered.
    virtual bool IsEmpty() = 0;
    // Without a name, the market value; with one, the attribute.
    using IEntrustList::GetValue;
    using IEntrustList::SetValue;
    virtual Currency GetValue() = 0;
    virtual void SetValue(Currency Value) = 0;
    // The cost balance and the quote's prices are derived; their setters do nothing.
    virtual Currency GetCostBalance() = 0;
    virtual void SetCostBalance(Currency Value) = 0;
    virtual Currency GetProfit() = 0;
    virtual void SetProfit(Currency Value) = 0;
    // The floating profit.
    virtual Currency GetProfitF() = 0;
    virtual void SetProfitF(Currency Value) = 0;
    virtual Currency GetQuotePrice(TPriceKind Kind) = 0;
    virtual void SetQuotePrice(TPriceKind Kind, Currency Value) = 0;
    virtual std::string GetExchangeType() = 0;
    virtual void SetExchangeType(std::string_view Value) = 0;
    virtual std::string GetStockType() = 0;
    virtual void SetStockType(std::string_view Value) = 0;
    virtual std::string GetStockAccount() = 0;
    virtual void SetStockAccount(std::string_view Value) = 0;
    virtual int GetHoldAmount() = 0;
    virtual void SetHoldAmount(int Value) = 0;
    // What can still be given to new closing orders.
    virtual int GetFreeAmount() = 0;
    virtual void SetFreeAmount(int Value) = 0;
    // The whole account's holding of the code, and the part of it that can be sold.
    virtual int GetHoldAmountAcc() = 0;
    virtual void SetHoldAmountAcc(int Value) = 0;
    virtual int GetHoldAmountAccE() = 0;
    virtual void SetHoldAmountAccE(int Value) = 0;
    virtual int GetCancelAmount(TArbSide Side) = 0;
    virtual void SetCancelAmount(TArbSide Side, int Value) = 0;
    virtual int GetDealAmount(TArbSide Side) = 0;
    virtual void SetDealAmount(TArbSide Side, int Value) = 0;
    virtual int GetEntrustAmount(TArbSide Side) = 0;
    virtual void SetEntrustAmount(TArbSide Side, int Value) = 0;
    // Ordered and still open.
    virtual int GetHangAmount(TArbSide Side) = 0;
    virtual void SetHangAmount(TArbSide Side, int Value) = 0;
    // Percent of the total.
    virtual Currency GetDealRate(TArbSide Side) = 0;
    virtual void SetDealRate(TArbSide Side, Currency Value) = 0;
    // Planned by the recorded orders.
    virtual int GetTotalAmount(TArbSide Side) = 0;
    virtual void SetTotalAmount(TArbSide Side, int Value) = 0;
    // Still to be ordered; never below 0.
    virtual int GetEntrustAmountNeed(TArbSide Side) = 0;
    virtual void SetEntrustAmountNeed(TArbSide Side, int Value) = 0;
    virtual TQuoteState GetSTOCKSTATUS() = 0;
    virtual void SetSTOCKSTATUS(TQuoteState Value) = 0;
    virtual std::string GetFloatFormat() = 0;
    virtual void SetFloatFormat(std::string_view Value) = 0;
    virtual Currency GetStockLastEntrustPrice() = 0;
    virtual void SetStockLastEntrustPrice(Currency Value) = 0;
    virtual Currency GetFutureLastEntrustPrice() = 0;
    virtual void SetFutureLastEntrustPrice(Currency Value) = 0;
    virtual bool IsFutures() = 0;
    virtual int GetMultiplier() = 0;
    virtual bool GetSelected() = 0;
    virtual void SetSelected(bool Value) = 0;
    virtual int GetFeiDanAmount(TArbSide Side) = 0;
    virtual void SetFeiDanAmount(TArbSide Side, int Value) = 0;
    virtual TQuoteRec GetQuoteRecord() = 0;
    virtual void SetQuoteRecord(const TQuoteRec& Value) = 0;
    // The average cost price, fees included.
    virtual Currency GetCost() = 0;
    virtual void SetCost(Currency Value) = 0;
    // The price of the last valuation.
    virtual Currency GetLPrice() = 0;
    virtual void SetLPrice(Currency Value) = 0;
    virtual std::string GetFutuCode() = 0;
    virtual void SetFutuCode(std::string_view Value) = 0;
    virtual void LoadFromNode() = 0;
    virtual void SaveToNode() = 0;
    // Finds or creates the order.
    virtual Ref<IEntrustItem> AddEntrustItem(std::string_view EntrustNo, std::string_view Date = {}) = 0;

    // All of one moment.
    virtual TFollowedHold GetFollowedHold(TArbSide Side) = 0;
};

class IHoldItemUpdate : public virtual IInterface {
public:
    static constexpr TGuid IID{"{E6D19A91-AE7E-4FAC-95DC-E2B2C7370DD0}"};

    // Both answer the order's side when it took the record.
    virtual std::optional<TArbSide> DoEntrustUpdate(std::string_view EntrustNo, std::string_view Date,
                                                    IInterface* Record, bool Create) = 0;
    virtual std::optional<TArbSide> UpdateEntrustItem(IInterface* Order, IInterface* Record) = 0;
    // Whether either figure changed.
    virtual bool SetAccountHolding(int Acc, int AccE) = 0;
    virtual bool DoQuotaUpdate(Currency Price) = 0;
    virtual bool CancelOldOpenEntrusts() = 0;
    virtual Ref<IEntrustItem> AddEntrustItem(std::string_view EntrustNo, std::string_view Date = {}) = 0;
};

// What an order's new state adds to its previous one.
struct TEntrustDiff {
    int Entrust = 0;
    int Deal = 0;
    int Cancel = 0;
    int FeiDan = 0;
    Currency Balance = 0;

    bool operator==(const TEntrustDiff&) const = default;
};

class IHoldItemAmount : public virtual IInterface {
public:
    static constexpr TGuid IID{"{777524A7-7738-478B-8DD9-6667E2CFD3D7}"};

    // Changes the held amount, and with UpdateAcc the account's holding too. The value moves at the last price.
    virtual bool UpdateAmount(TArbSide Side, int Amount, Currency Balance, bool UpdateAcc) = 0;
    virtual bool UpdateAmount(TArbSide Side, const TEntrustDiff& Diff) = 0;
    // The money of a deal; to be called before its amount is booked.
    virtual bool UpdateBizBalance(TArbSide Side, int Deal, Currency BizBalanceDiff, Currency Fee) = 0;
    virtual bool UpdateEntrustNeed(TArbSide Side, int Amount, bool ToTotal) = 0;
    virtual Currency CalcDealFee(TArbSide Side, Currency Balance, Currency Amount) = 0;
    virtual bool UpdateBusinessInfo(TArbSide Side, int Deal, Currency BizBalanceDiff, std::string_view TradeId,
                                    bool IsFutures) = 0;
};

} // namespace Vantrel::Basis
