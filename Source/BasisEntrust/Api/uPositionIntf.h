// The position book of one account pair: a held basket for each futures contract, and one without a name that
// collects what expired contracts left behind.
//
// Any thread may call any of it, also under a live basket's lock. Every operation locks for itself, and notices
// are sent with no lock of the book held.
#pragma once

#include "uArbInfoIntf.h"
#include "uHoldItemIntf.h"

namespace Vantrel {
class IDataList2529;
}

namespace Vantrel::Basis {

enum class THoldStatus : std::uint8_t {
    Flat = 1,
    SpotOnly = 2,
    FuturesOnly = 4,
    Exposed = 8,
    CloseEarly = 16, // the profit now exceeds what is expected at expiry
    Watching = 32,   // none of the others
    BelowCloseBasis = 64,
};
// A sum of THoldStatus values.
using THoldStatusSet = std::uint8_t;

// Its name is its futures contract. Answers Supports for ILock, IChangeNotify, IChangeNotifyEx,
// IHoldBasketValue and IEntrustListGet. In the names of its figures O is opening, C closing, F futures, S stock
// and D today's share.
class IHoldBasket : public virtual INodeTreeData {
public:
    static constexpr TGuid IID{"{72055DB8-B6DE-4324-9448-EAC0B6AF9DBC}"};

    virtual Ref<INodeItemEnum<IHoldItem>> GetHoldEnumerator() = 0;
    virtual void NotifyChange(TChangeKind Kind, IInterface* Item) = 0;
    // Finds or creates the item; null once the book has been shut down.
    virtual Ref<IHoldItem> AddHoldItem(std::string_view Code, std::string_view CName,
                                       std::string_view StockAccount, std::string_view ExchangeType) = 0;
    // Takes that share of the source's free stock. Whether anything changed.
    virtual bool MergeFrom(IHoldBasket* Source, Currency Ratio) = 0;
    virtual bool RemoveHoldItemByName(std::string_view Code) = 0;
    virtual bool RemoveHoldItem(IHoldItem* Item) = 0;
    // Records a futures order that the host accepted, and saves. What was pushed for it before is caught up
    // with.
    virtual bool AddFutuEntrust(int EntrustNo, TArbSide Side, int Amount, TEntrustKind Stage) = 0;
    virtual bool AdjustFutuEntrustNeed(TArbSide Side, int Amount, bool Add) = 0;
    // Records a stock package, and saves when that changed anything. Before: it has not been sent yet. A
    // take-over deletes the items that order nothing.
    virtual bool ProcessEntrustReplies(IDataList2529& Package, TEntrustKind Stage, bool Before) = 0;
    // Date is YYYYMMDD, or 0 for today.
    virtual bool DoEntrustUpdate(std::string_view Code, std::string_view EntrustNo, int Date,
                                 IInterface* Record, bool CreateMissing) = 0;
    virtual bool UpdateHold(std::string_view Code, std::string_view Account, int Acc, int AccE) = 0;
    // Whether anything is still to be ordered.
    virtual bool HasOpenEntrusts(TArbSide Side, TLeg Leg) = 0;
    // The basket's own name gives the futures leg.
    virtual Ref<IHoldItem> GetHoldItem(std::string_view Code) = 0;
    virtual Ref<IHoldItem> GetHoldItemAt(int Index) = 0;
    // Made on first use; null only once the book has been shut down. So is the list of arbitrage records.
    virtual Ref<IHoldItem> GetFutuHold() = 0;
    virtual bool IsEmpty() = 0;
    virtual std::string GetCreateDate() = 0;
    virtual void SetCreateDate(std::string_view Value) = 0;

    // The stock that the futures do not cover, in index points of one contract.
    virtual Currency GetSpotExposure() = 0;
    virtual std::string GetStatusText() = 0;
    virtual THoldStatusSet GetStatusFlags() = 0;
    virtual Currency GetSpotValue() = 0;
    virtual Currency GetFutuValue() = 0;
    virtual int GetFutuHoldAmount() = 0;
    virtual int GetFutuHoldAmountAcc() = 0;
    // The number of contracts that the stock is worth.
    virtual Currency GetSpotLots() = 0;
    virtual Currency GetExpiryReturn() = 0;
    virtual Currency GetClosedProfit() = 0;
    virtual Currency GetFloatProfit() = 0;
    virtual Currency GetSpotProfit() = 0;
    virtual Currency GetSpotProfitF() = 0;
    virtual Currency GetFutuProfit() = 0;
    virtual Currency GetFutuProfitF() = 0;

    // Forgets the account's holdings, so that they are asked for again, and selects every item.
    virtual void RefreshItems() = 0;
    // Gives up the open orders of earlier days and what was still to be ordered.
    virtual void RollTradeDay() = 0;
    virtual int GetSelectedCount() = 0;
    virtual void ClearAll() = 0;
    virtual void ClearOpenEntrustAmounts() = 0;
    virtual void RemoveEmptyItems() = 0;

    virtual Currency GetOFutuBalance() = 0;
    virtual void SetOFutuBalance(Currency Value) = 0;
    virtual Currency GetOSpotBalance() = 0;
    virtual void SetOSpotBalance(Currency Value) = 0;
    virtual Currency GetOpenPoints() = 0;
    virtual Currency GetCFutuBalance() = 0;
    virtual void SetCFutuBalance(Currency Value) = 0;
    virtual Currency GetCSpotBalance() = 0;
    virtual void SetCSpotBalance(Currency Value) = 0;
    virtual Currency GetClosePoints() = 0;
    virtual int GetOFutuDealAmount() = 0;
    virtual void SetOFutuDealAmount(int Value) = 0;
    virtual int GetCFutuDealAmount() = 0;
    virtual void SetCFutuDealAmount(int Value) = 0;
    virtual Ref<IBasisArbInfoList> GetArbInfoList() = 0;
    virtual std::string GetTJEntrustList() = 0;
    virtual void SetTJEntrustList(std::string_view Value) = 0;
    virtual Currency GetDFOpenBalance() = 0;
    virtual void SetDFOpenBalance(Currency Value) = 0;
    virtual Currency GetDSOpenBalance() = 0;
    virtual void SetDSOpenBalance(Currency Value) = 0;
    virtual Currency GetDFCloseBalance() = 0;
    virtual void SetDFCloseBalance(Currency Value) = 0;
    virtual Currency GetDSCloseBalance() = 0;
    virtual void SetDSCloseBalance(Currency Value) = 0;
    virtual Currency GetDayOpenPoints() = 0;
    virtual Currency GetDayClosePoints() = 0;
    virtual int GetDOFutuDealAmount() = 0;
    virtual void SetDOFutuDealAmount(int Value) = 0;
    virtual int GetDCFutuDealAmount() = 0;
    virtual void SetDCFutuDealAmount(int Value) = 0;
    virtual Currency GetDFOpenFare() = 0;
    virtual void SetDFOpenFare(Currency Value) = 0;
    virtual Currency GetDSOpenFare() = 0;
    virtual void SetDSOpenFare(Currency Value) = 0;
    virtual Currency GetDFCloseFare() = 0;
    virtual void SetDFCloseFare(Currency Value) = 0;
    virtual Currency GetDSCloseFare() = 0;
    virtual void SetDSCloseFare(Currency Value) = 0;
    virtual Currency GetDayFares() = 0;
    virtual void ResetDayFigures() = 0;
    virtual void ClearArbInfos() = 0;
    virtual std::string GetExtensionList() = 0;
    virtual void SetExtensionList(std::string_view Value) = 0;
    virtual void LoadFromNode() = 0;
    virtual void SaveToNode() = 0;
    // The codes that a package changed without an order, so that no push will announce them.
    virtual TStrings GetReplyCodeList() = 0;
    // The futures orders that a cancel-and-replace is waiting for, one number to a line.
    virtual std::string GetEntrustInfo(TArbSide Side) = 0;
    virtual void SetEntrustInfo(TArbSide Side, std::string_view Value) = 0;

    // Also empties the list.
    virtual TStrings TakeReplyCodeList() = 0;
    // The stock items as of now.
    virtual std::vector<Ref<IHoldItem>> GetHoldItems() = 0;
};

// What the hold items report to their basket. Every figure is a difference.
class IHoldBasketValue : public virtual IInterface {
public:
    static constexpr TGuid IID{"{142EF7AA-23E0-4710-B766-9E6C6BF40138}"};

    virtual void ChangeValue(bool IsFutu, Currency ValueDiff, Currency ProfitDiff) = 0;
    virtual void AddProfit(bool IsFutu, Currency Diff) = 0;
    virtual void AddBalance(TArbSide Side, bool IsFutu, Currency Diff) = 0;
    virtual void AddFare(TArbSide Side, bool IsFutu, Currency Diff) = 0;
    virtual void AddFutuDealAmount(TArbSide Side, int Amount, bool Apply) = 0;
    // Adds a deal to its arbitrage record and schedules the completion check. Always false.
    virtual bool UpdateDealByTradeId(TArbSide Side, int DealAmount, Currency DealBalance,
                                     std::string_view TradeId, std::string_view Code, bool IsFutu) = 0;
};

class IHoldBasketEnum : public virtual INodeTreeEnum {
public:
    static constexpr TGuid IID{"{53B27913-EFF3-4DFB-8D33-1459929AD9BC}"};

    virtual Ref<IHoldBasket> GetCurrentBasket() = 0;
};

// Answers Supports for IEntrustListGet and IEnumerable.
class IHoldBasketList : public virtual INodeTreeData {
public:
    static constexpr TGuid IID{"{3BD5466C-01F2-4ED1-B666-18E4EBDA0806}"};

    virtual Ref<IHoldBasketEnum> GetBasketEnumerator() = 0;
    // Finds or creates the basket; null once the book has been shut down.
    virtual Ref<IHoldBasket> AddBasket(std::string_view Name) = 0;
    virtual Ref<IHoldBasket> FindBasket(std::string_view Name) = 0;
    virtual Ref<IHoldBasket> GetBasket(int Index) = 0;
    virtual bool MergeBasketLocked(IHoldBasket* Source, IHoldBasket* Target, Currency Ratio) = 0;
    // Waits for the basket's handlers, so the caller holds no basket's lock.
    virtual bool RemoveBasket(std::string_view Name) = 0;
    // Over the named baskets: what is held, and what is still to be ordered for closing.
    virtual int SumHoldAmount(std::string_view Code) = 0;
    virtual int SumEntrustNS(std::string_view Code) = 0;
    virtual std::string GetTradeDate() = 0;
    // While it is set, or a placement is under way, pushes of stock orders are parked.
    virtual bool GetHoldFlag() = 0;
    virtual void SetHoldFlag(bool Value) = 0;
    virtual int GetPushCount() = 0;
    virtual void SetPushCount(int Value) = 0;
    // Milliseconds spent on the stock account's order pushes, and on its holding pushes.
    virtual int GetAPCTime() = 0;
    virtual void SetAPCTime(int Value) = 0;
    virtual int GetHoldAPCTime() = 0;
    virtual void SetHoldAPCTime(int Value) = 0;
    virtual void AddFundPushHandler() = 0;

    // The baskets as of now.
    virtual std::vector<Ref<IHoldBasket>> GetBaskets() = 0;
    // Brings every element up to date, without saving the file.
    virtual void SaveToNodes() = 0;
    // Placements may overlap. Use TPlacementScope.
    virtual void BeginPlacement() = 0;
    virtual void EndPlacement() = 0;
};

// Parks the pushes of stock orders from before they are sent until they have been recorded.
class TPlacementScope {
public:
    explicit TPlacementScope(Ref<IHoldBasketList> Book) : FBook(std::move(Book)) {
        if (FBook)
            FBook->BeginPlacement();
    }
    ~TPlacementScope() {
        if (FBook)
            FBook->EndPlacement();
    }
    TPlacementScope(const TPlacementScope&) = delete;
    TPlacementScope& operator=(const TPlacementScope&) = delete;

private:
    Ref<IHoldBasketList> FBook;
};

} // namespace Vantrel::Basis
