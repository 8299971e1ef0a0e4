// One order of the position book. It turns the host's records, whose figures are totals, into differences for
// its hold item, so a record that comes twice adds nothing. Guarded by its basket's lock.
#pragma once

#include "uBookNode.h"
#include "uHoldFormulas.h"
#include "uLegTerms.h"
#include "uPushedOrderDay.h"

namespace Vantrel {
class IFundEntrustAnsItem;
class IFundEntrustRecord;
} // namespace Vantrel

namespace Vantrel::Basis {

struct TEntrustFields : TEntrustFigures {
    std::string EntrustNo;
    std::string Code;
    std::string TradeId;
    std::string Account;
    std::string Ext;
    std::string StockType;
    int BS = 0;
    int DIR = 0;
    Currency EntrustPrice;
    Currency DealPrice;
    std::string Status;
    std::string Time;
    std::string RNO;
    std::string StatusN;
    std::string EntrustProp;
};

class TEntrustItem : public TBookNode, public virtual IEntrustItem, public virtual IEntrustItemUpdate {
public:
    using TBookNode::TBookNode;

    // The host numbers its orders anew each day.
    static std::string KeyOf(std::string_view EntrustNo, int Date);

    std::string GetCode() override { return Read(FFields.Code); }
    void SetCode(std::string_view Value) override { Change(FFields.Code, Value); }
    std::string GetAccount() override { return Read(FFields.Account); }
    void SetAccount(std::string_view Value) override { Change(FFields.Account, Value); }
    std::string GetExt() override { return Read(FFields.Ext); }
    void SetExt(std::string_view Value) override { Change(FFields.Ext, Value); }
    std::string GetStockType() override { return Read(FFields.StockType); }
    void SetStockType(std::string_view Value) override { Change(FFields.StockType, Value); }
    TBuySell GetBS() override { return static_cast<TBuySell>(Read(FFields.BS)); }
    void SetBS(TBuySell Value) override { Change(FFields.BS, Ord(Value)); }
    TArbSide GetDIR() override { return static_cast<TArbSide>(Read(FFields.DIR)); }
    void SetDIR(TArbSide Value) override { Change(FFields.DIR, Ord(Value)); }
    int GetDeal() override { return Read(FFields.Deal); }
    void SetDeal(int Value) override { Change(FFields.Deal, Value); }
    Currency GetDealBalance() override { return Read(FFields.DealBalance); }
    void SetDealBalance(Currency Value) override { Change(FFields.DealBalance, Value); }
    Currency GetDealPrice() override { return Read(FFields.DealPrice); }
    void SetDealPrice(Currency Value) override { Change(FFields.DealPrice, Value); }
    int GetEntrust() override { return Read(FFields.Entrust); }
    void SetEntrust(int Value) override { Change(FFields.Entrust, Value); }
    std::string GetEntrustNo() override { return Read(FFields.EntrustNo); }
    void SetEntrustNo(std::string_view Value) override { ChangeKey(FFields.EntrustNo, Value); }
    std::string GetStatus() override { return Read(FFields.Status); }
    void SetStatus(std::string_view Value) override { Change(FFields.Status, Value); }
    std::string GetTime() override { return Read(FFields.Time); }
    void SetTime(std::string_view Value) override { Change(FFields.Time, Value); }
    std::string GetRNO() override { return Read(FFields.RNO); }
    void SetRNO(std::string_view Value) override { Change(FFields.RNO, Value); }
    std::string GetStatusN() override { return Read(FFields.StatusN); }
    void SetStatusN(std::string_view Value) override { Change(FFields.StatusN, Value); }
    int GetWithdraw() override { return Read(FFields.Withdraw); }
    void SetWithdraw(int Value) override { Change(FFields.Withdraw, Value); }
    int GetFeiDan() override { return Read(FFields.FeiDan); }
    void SetFeiDan(int Value) override { Change(FFields.FeiDan, Value); }
    std::string GetTradeId() override { return Read(FFields.TradeId); }
    void SetTradeId(std::string_view Value) override { Change(FFields.TradeId, Value); }
    Currency GetEntrustPrice() override { return Read(FFields.EntrustPrice); }
    void SetEntrustPrice(Currency Value) override { Change(FFields.EntrustPrice, Value); }
    std::string GetEntrustProp() override { return Read(FFields.EntrustProp); }
    void SetEntrustProp(std::string_view Value) override { Change(FFields.EntrustProp, Value); }
    bool IsFutures() override { return false; }
    void LoadFromNode() override { Reload(); }
    void SaveToNode() override { Store(); }

    std::optional<TArbSide> DoEntrustUpdate(IInterface* Record, IHoldItemAmount* Hold,
                                            bool ProcessDeal) override;
    bool DoDealUpdate(int, IHoldItemAmount*, Currency) override { return false; }
    bool CancelRest(IHoldItemAmount* Hold) override;

    // The day whose numbering the order's number belongs to, as YYYYMMDD.
    int Date() const { return FDate; }
    bool IsOpen() const;
    // What a pushed record that tells no date must not contradict to be this order's.
    TOrderTerms Terms();
    // Takes what a record of an order whose rest has lapsed has filled beyond what is booked: a fill made
    // before midnight whose answer came after the book took up the next day. Null when there is nothing more.
    std::optional<TArbSide> TakeLateFill(IInterface* Record, IHoldItemAmount* Hold);

protected:
    std::string_view GetClassName() const override { return "TEntrustItem"; }
    void ReadElement() override;
    void NoteChanges() override;
    void WriteElement() override;
    void ForgetWritten() override { FChanges.MarkAll(); }
    std::string IndexKey() const override { return KeyOf(FFields.EntrustNo, FDate); }

    virtual Currency CalcDealFee(TArbSide Side, Currency Balance, Currency Amount);

    TArbSide Side() const { return static_cast<TArbSide>(FFields.DIR); }
    // The average price of a deal of these figures.
    virtual Currency DealPriceOf(const TEntrustFigures& Figures);
    // Whether a record with this fill and state has been overtaken by one that was taken already.
    bool IsOlder(int Deal, TEntrustState State) const;
    // Of figures that no order can have: a faulty host's, which must not reach the holding.
    bool IsImpossible(const TEntrustFigures& Figures) const;
    // Takes the figures, and then tells Hold what they add.
    void TakeFigures(const TEntrustFigures& Figures, IHoldItemAmount* Hold, Currency Fee);
    Currency FeeUpTo(const TEntrustFigures& Figures);
    // The state that the host shows for the order, which may be the answer to a cancel of it.
    void TakeStatus(std::string_view Status);

    TEntrustFields FFields;

private:
    bool DealWith2522(IFundEntrustRecord& Record, IHoldItemAmount* Hold);
    bool DealWith2529(IEntrustPackItem& Item, IHoldItemAmount* Hold);
    bool DealWithAnsItem(IFundEntrustAnsItem& Item, IHoldItemAmount* Hold);
    template <class IRecord>
    void TakeIdentity(IRecord& Record);
    void DoUpdate(const TEntrustFigures& Figures, IHoldItemAmount* Hold);

    TAttrChanges<TEntrustFields> FChanges;
    int FDate = 0;
};

class TEntrustFutuItem final : public TEntrustItem {
public:
    using TEntrustItem::TEntrustItem;

    bool IsFutures() override { return true; }
    std::optional<TArbSide> DoEntrustUpdate(IInterface* Record, IHoldItemAmount* Hold,
                                            bool ProcessDeal) override;
    bool DoDealUpdate(int Deal, IHoldItemAmount* Hold, Currency Balance) override;

private:
    std::string_view GetClassName() const override { return "TEntrustFutuItem"; }
    Currency CalcDealFee(TArbSide Side, Currency Balance, Currency Amount) override;
    Currency DealPriceOf(const TEntrustFigures& Figures) override;

    bool TakeRecord(IFutureEntrustRecord& Record, IHoldItemAmount* Hold, bool ProcessDeal);
    void DoUpdate(const TEntrustFigures& Figures, IHoldItemAmount* Hold);
    int GetMultiplier() { return FMultiplier.Get(Controllor(), FFields.Code); }

    TContractMultiplier FMultiplier;
};

} // namespace Vantrel::Basis
