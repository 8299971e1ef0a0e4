// One security of a held basket: its orders, what is held, its cost and its profit. Every change is reported to
// the basket as a difference. It has no lock of its own and is guarded by its basket's.
#pragma once

#include "uBasisCommon.h"
#include "uEntrustList.h"
#include "uHoldItemIntf.h"

#include <array>

namespace Vantrel::Basis {

class THoldBasket;

struct THoldFields {
    std::string Name;
    std::string CName;
    std::string StockAccount;
    std::string ExchangeType;
    std::string StockType;
    std::string FloatFormat;
    std::string FutuCode;
    // Moved by differences, not recomputed: a quote adds the price change times HoldAmount and the
    // multiplier, a deal adds LPrice times its step. With 300 shares, a move from 10.00 to 10.20
    // adds 60. When the holding reaches 0, whatever is left here is taken off in full, so no
    // remainder stays behind.
    Currency Value;
    // Per unit, not for the whole holding: transfers multiply it by the amount and the multiplier
    // to get a balance.
    Currency Cost;
    Currency Profit;
    Currency ProfitF;
    // The price at which Value currently stands. A new quote may replace it only after Revalue,
    // which needs the difference from the old one.
    Currency LPrice;
    Currency StockLastEntrustPrice;
    Currency FutureLastEntrustPrice;
    int HoldAmount = 0;
    // 0 stands for "ask the account".
    int HoldAmountAcc = 0;
    // Falls as soon as a closing order joins the total, not when it fills; a 0 is left as it is.
    // Bought contracts raise it, bought shares do not.
    int HoldAmountAccE = 0;
    int STOCKSTATUS = 0;

    // Caps what a transfer may take: Merge moves a ratio of it, and a take-over draws no more than
    // this from the unnamed basket.
    int FreeAmount = 0; // not stored
};

// The opening or the closing side of a hold item.
struct THoldSide {
    // First orders raise it. Re-orders do not, since their amount was counted when it was first
    // planned.
    int Total = 0;
    // Cancelled and FeiDan amounts are added back here: if 400 of 1000 are dealt and 600
    // cancelled, 600 are wanted again.
    int EntrustAmountNeed = 0;
    int DealAmount = 0;
    int EntrustAmount = 0;
    int CancelAmount = 0;
    int FeiDanAmount = 0;

    // These are not stored. The first is what was still to be ordered while its re-order is being sent.
    int EntrustAmountNeedBak = 0;
    // Counts as placed when a re-order is sized: with a total of 1000, 600 dealt and 300 hanging,
    // at most 100 can still be wanted.
    int HangAmount = 0;
    Currency DealRate;
};

// An order gets the pushed record together with this item, which takes the resulting changes in
// two halves. UpdateBizBalance books the money (cost, realised profit, turnover, fee) and
// UpdateAmount the quantities, the value and the floating profit. For one deal the money goes
// first, because it is worked out from the holding as it was before, and the floating profit then
// needs the new cost.
class THoldItem : public TEntrustList,
                  public virtual IHoldItem,
                  public virtual IHoldItemUpdate,
                  public virtual IHoldItemAmount {
public:
    THoldItem(THoldBasket& Basket, Ref<IXMLDOMNode> Element);

    bool DoDealUpdate(std::string_view EntrustNo, std::string_view Date, int Deal, Currency Balance) override;
    bool AddFutuEntrust(int EntrustNo, TArbSide Side, int Amount, TEntrustKind Stage) override;
    bool AdjustEntrustNeed(TArbSide Side, int Amount, bool Add) override;
    // The edit spans the unnamed basket too, because a take-over changes the figures of both.
    bool ProcessEntrustReply(IEntrustPackItem* Item, TEntrustKind Stage, bool Before) override;
    // A different name or nothing to move counts as success and changes nothing. At ratio 0.5, 300
    // free shares at cost 10 move 150 shares with a balance of 1500.
    bool Merge(IHoldItem& Source, Currency Ratio) override;
    std::optional<TDealSums> SumDealOfDate(std::string_view Date) override;
    Ref<IEntrustItem> AddEntrustItem(std::string_view EntrustNo, std::string_view Date) override;

    using TEntrustList::GetValue;
    using TEntrustList::SetValue;

    std::string GetName() override { return Read(FFields.Name); }
    // The name is also the index key, so it has to go through ChangeKey instead of Change.
    void SetName(std::string_view Name) override { ChangeKey(FFields.Name, Name); }
    std::string GetCName() override { return Read(FFields.CName); }
    void SetCName(std::string_view Value) override { Change(FFields.CName, Value); }
    Currency GetValue() override { return Read(FFields.Value); }
    void SetValue(Currency Value) override { Change(FFields.Value, Value); }
    Currency GetProfit() override { return Read(FFields.Profit); }
    void SetProfit(Currency Value) override { Change(FFields.Profit, Value); }
    Currency GetProfitF() override { return Read(FFields.ProfitF); }
    void SetProfitF(Currency Value) override { Change(FFields.ProfitF, Value); }
    std::string GetExchangeType() override { return Read(FFields.ExchangeType); }
    void SetExchangeType(std::string_view Value) override { Change(FFields.ExchangeType, Value); }
    std::string GetStockType() override { return Read(FFields.StockType); }
    void SetStockType(std::string_view Value) override { Change(FFields.StockType, Value); }
    std::string GetStockAccount() override { return Read(FFields.StockAccount); }
    void SetStockAccount(std::string_view Value) override { Change(FFields.StockAccount, Value); }
    int GetHoldAmount() override { return Read(FFields.HoldAmount); }
    void SetHoldAmount(int Value) override { Change(FFields.HoldAmount, Value); }
    int GetFreeAmount() override { return Read(FFields.FreeAmount); }
    void SetFreeAmount(int Value) override { Change(FFields.FreeAmount, Value); }
    int GetCancelAmount(TArbSide Side) override { return Read(Of(Side).CancelAmount); }
    void SetCancelAmount(TArbSide Side, int Value) override { Change(Of(Side).CancelAmount, Value); }
    int GetDealAmount(TArbSide Side) override { return Read(Of(Side).DealAmount); }
    void SetDealAmount(TArbSide Side, int Value) override { Change(Of(Side).DealAmount, Value); }
    int GetEntrustAmount(TArbSide Side) override { return Read(Of(Side).EntrustAmount); }
    void SetEntrustAmount(TArbSide Side, int Value) override { Change(Of(Side).EntrustAmount, Value); }
    int GetFeiDanAmount(TArbSide Side) override { return Read(Of(Side).FeiDanAmount); }
    void SetFeiDanAmount(TArbSide Side, int Value) override { Change(Of(Side).FeiDanAmount, Value); }
    int GetHangAmount(TArbSide Side) override { return Read(Of(Side).HangAmount); }
    void SetHangAmount(TArbSide Side, int Value) override { Change(Of(Side).HangAmount, Value); }
    Currency GetDealRate(TArbSide Side) override { return Read(Of(Side).DealRate); }
    void SetDealRate(TArbSide Side, Currency Value) override { Change(Of(Side).DealRate, Value); }
    TQuoteState GetSTOCKSTATUS() override { return static_cast<TQuoteState>(Read(FFields.STOCKSTATUS)); }
    void SetSTOCKSTATUS(TQuoteState Value) override { Change(FFields.STOCKSTATUS, Ord(Value)); }
    Currency GetStockLastEntrustPrice() override { return Read(FFields.StockLastEntrustPrice); }
    void SetStockLastEntrustPrice(Currency Value) override { Change(FFields.StockLastEntrustPrice, Value); }
    Currency GetFutureLastEntrustPrice() override { return Read(FFields.FutureLastEntrustPrice); }
    void SetFutureLastEntrustPrice(Currency Value) override { Change(FFields.FutureLastEntrustPrice, Value); }
    Currency GetCost() override { return Read(FFields.Cost); }
    void SetCost(Currency Value) override { Change(FFields.Cost, Value); }
    Currency GetLPrice() override { return Read(FFields.LPrice); }
    void SetLPrice(Currency Value) override { Change(FFields.LPrice, Value); }
    std::string GetFutuCode() override { return Read(FFields.FutuCode); }
    void SetFutuCode(std::string_view Value) override { Change(FFields.FutuCode, Value); }
    int GetTotalAmount(TArbSide Side) override { return Read(Of(Side).Total); }
    void SetTotalAmount(TArbSide Side, int Value) override { Change(Of(Side).Total, std::max(Value, 0)); }
    int GetEntrustAmountNeed(TArbSide Side) override { return Read(Of(Side).EntrustAmountNeed); }
    void SetEntrustAmountNeed(TArbSide Side, int Value) override {
        Change(Of(Side).EntrustAmountNeed, std::max(Value, 0));
    }
    int GetHoldAmountAcc() override;
    // Storing 0 does not record an empty account; it makes the getter ask the account again.
    void SetHoldAmountAcc(int Value) override { Change(FFields.HoldAmountAcc, Value); }
    int GetHoldAmountAccE() override;
    void SetHoldAmountAccE(int Value) override { Change(FFields.HoldAmountAccE, Value); }
    Currency GetCostBalance() override;
    void SetCostBalance(Currency) override {}
    Currency GetQuotePrice(TPriceKind Kind) override;
    void SetQuotePrice(TPriceKind, Currency) override {}
    std::string GetFloatFormat() override;
    void SetFloatFormat(std::string_view Value) override { Change(FFields.FloatFormat, Value); }
    bool GetSelected() override;
    void SetSelected(bool Value) override;
    TQuoteRec GetQuoteRecord() override { return Read(FQuote); }
    void SetQuoteRecord(const TQuoteRec& Value) override;
    TFollowedHold GetFollowedHold(TArbSide Side) override;
    bool IsEmpty() override;
    bool IsFutures() override { return false; }
    // Lets the money formulas serve shares and contracts alike.
    int GetMultiplier() override { return 1; }
    void LoadFromNode() override { Reload(); }
    void SaveToNode() override { Store(); }

    std::optional<TArbSide> DoEntrustUpdate(std::string_view EntrustNo, std::string_view Date,
                                            IInterface* Record, bool Create) override;
    std::optional<TArbSide> UpdateEntrustItem(IInterface* Order, IInterface* Record) override;
    bool SetAccountHolding(int Acc, int AccE) override;
    bool DoQuotaUpdate(Currency Price) override;
    // Works through a list of copies, so each live order is looked up again by number and by the
    // tag, which serves as its date.
    bool CancelOldOpenEntrusts() override;

    // Amount may be negative, as when shares leave through a transfer. Pass UpdateAcc as false
    // when shares only change baskets, since the account's total stays the same. Balance matters
    // only to the test for an empty change.
    bool UpdateAmount(TArbSide Side, int Amount, Currency Balance, bool UpdateAcc) override;
    // Adds the difference to the side's counters and the wanted amount, then passes the dealt part
    // to the other overload. An all-zero difference is dropped before anything is marked as
    // changed.
    bool UpdateAmount(TArbSide Side, const TEntrustDiff& Diff) override;
    bool UpdateBizBalance(TArbSide Side, int Deal, Currency BizBalanceDiff, Currency Fee) override;
    // ToTotal selects the total instead of the amount still wanted. Neither falls below 0, and any
    // Amount but 0 answers true, even if that floor left the figure as it was.
    bool UpdateEntrustNeed(TArbSide Side, int Amount, bool ToTotal) override;
    Currency CalcDealFee(TArbSide Side, Currency Balance, Currency Amount) override;
    // Changes no figure of this item; it passes the deal to the basket under TradeId. The
    // IsFutures argument is ignored in favour of the item's own kind.
    bool UpdateBusinessInfo(TArbSide Side, int Deal, Currency BizBalanceDiff, std::string_view TradeId,
                            bool IsFutures) override;

    // For the basket.

    // Date is YYYYMMDD, or 0 for a push that tells none.
    std::optional<TArbSide> TakePush(std::string_view EntrustNo, int Date, IInterface& Record, bool Create);
    // Whether the figures changed.
    bool TakeQuote(const TQuoteRec& Quote);
    // The caller is inside an edit that spans the unnamed basket, if it passes one.
    bool RecordReply(IEntrustPackItem& Item, TEntrustKind Stage, bool Before, THoldBasket* Unnamed);
    // AddFutuEntrust without the save.
    bool RecordFutuEntrust(int EntrustNo, TArbSide Side, int Amount, TEntrustKind Stage);

protected:
    std::string_view GetClassName() const override { return "THoldItem"; }
    std::string GetLockName() override { return {}; }
    void ReadElement() override;
    void NoteChanges() override;
    void WriteElement() override;
    void ForgetWritten() override;
    std::string IndexKey() const override { return FFields.Name; }

    // What differs between the legs. All need the lock held.
    virtual THoldFigures AskAccount();
    // Notes what else the stored quote says, and answers the price to value the holding at.
    virtual Currency ReadQuote();
    // What closing the holding through the order book would turn over; Price stands in where the book has none.
    virtual Currency GetLevelBalance(Currency Price);

    THoldFields FFields;
    TQuoteRec FQuote;

private:
    // Slot 0 is the opening side and slot 1 the closing one; code that indexes the array directly
    // must keep to that.
    THoldSide& Of(TArbSide Side) { return FSides[Side == TArbSide::Open ? 0 : 1]; }
    // Null once the item has been removed.
    THoldBasket* Basket() { return Owner() ? &FBasket : nullptr; }
    // Built from the current figures at each call, so it matters whether a deal has already
    // changed HoldAmount or Cost.
    THolding Holding() { return {FFields.HoldAmount, FFields.Cost, GetMultiplier(), IsFutures()}; }
    int AccountFigure(int& Stored, int THoldFigures::*Figure);
    void ReadSecurityInfo();
    void DeriveAmounts();
    // Expects HoldAmount to include Step already. With 1000 stored and 700 now held after buying
    // 200, the result is 1000 if the account reports 1000, and 1200 if it reports 1200. A stored 0
    // stays 0 on a sale.
    void MoveAccountHolding(int Step);
    // Moves the value and works out the floating profit anew. Answers the level balance.
    Currency Revalue(Currency ValueDiff, Currency Price, TChange Change);

    // The date is part of an order's identity, since numbers start afresh each day. Answers null
    // for an empty number or a removed item.
    Ref<TEntrustItem> FindOrAddEntrust(std::string_view EntrustNo, int Date);
    Ref<TEntrustItem> FindPushed(std::string_view EntrustNo, IInterface& Record);
    // Queues a follow-up even if the order reports no side; it is then queued as an opening one.
    std::optional<TArbSide> ApplyRecord(TEntrustItem& Order, IInterface* Record);
    bool RecordOrderItem(IEntrustPackItem& Item, TArbSide Side);
    // Needs a price before it books anything. With no last price and a previous close of 8.50,
    // 1000 shares come in at 8500.
    bool TakeOver(TArbSide Side, int Amount, THoldBasket* Unnamed);
    // If 1000 shares are taken over at 10 and the unnamed basket has 400 free at cost 9, those 400
    // leave at 3600 and it realises 400. Having nothing to give is a success.
    bool MoveFromBlankBasket(THoldBasket* Unnamed, TArbSide Side, int Amount, Currency Price);
    // Adds a gain, or a loss, that no deal of this item brought.
    void Realise(Currency Gain);
    // Books shares that change baskets, at Balance and without a fee.
    bool MoveToHoldItem(TArbSide Side, int Amount, Currency Balance);

    // Remains valid after the item's removal, but changes must no longer be reported to it then,
    // so test Basket() first.
    THoldBasket& FBasket; // kept alive as the parent
    std::array<THoldSide, 2> FSides;
    TAttrChanges<THoldFields> FChanges;
    std::array<TAttrChanges<THoldSide>, 2> FSideChanges;
    TPriceUnit FUnit;
};

// Shares the booking code of the stock item, which also branches on IsFutures(): the wanted amount
// falls only when the host shows the order.
class THoldFutuItem final : public THoldItem {
public:
    using THoldItem::GetValue;
    using THoldItem::THoldItem;

    bool IsFutures() override { return true; }
    // Enters value, cost and profit alike, while the prices stay per unit: 2 contracts with a
    // multiplier of 300 gain 6000 in value when the price rises by 10.
    int GetMultiplier() override;
    std::string GetExchangeType() override;
    Currency GetValue() override;
    Currency GetQuotePrice(TPriceKind Kind) override;
    bool DoQuotaUpdate(Currency Price) override;
    Currency CalcDealFee(TArbSide Side, Currency Balance, Currency Amount) override;

private:
    std::string_view GetClassName() const override { return "THoldFutuItem"; }
    Ref<TBookNode> MakeMember(const Ref<IXMLDOMNode>& Element) override;
    THoldFigures AskAccount() override;
    Currency ReadQuote() override;
    // An answer of 0 for an open holding means that there is no price yet; Revalue then keeps the
    // floating profit at 0.
    Currency GetLevelBalance(Currency Price) override;

    TContractMultiplier FMultiplier;
};

} // namespace Vantrel::Basis
