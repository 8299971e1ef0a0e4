// One basis position: the stocks held against one futures contract, the futures leg, and the arbitrage records.
//
// Quotes reach it on the host's quote thread, pushes on the book's thread, placements on the controller's, and
// the follow-up of an order and the completion check run on the timer-callback thread. All of them take its
// lock.
#pragma once

#include "uArbInfo.h"
#include "uHoldItem.h"
#include "uPositionIntf.h"
#include "uRegQuota.h"
#include "uWaitableTimer.h"

namespace Vantrel::Basis {

class IBasisMonitorItem;
class THoldBasketList;

struct THoldBasketFields {
    std::string Name;
    std::string CodeName;
    std::string CreateDate;
    Currency FutuValue;
    Currency SpotValue;
    Currency SpotProfit;
    Currency FutuProfit;
    Currency SpotProfitF;
    Currency FutuProfitF;
    Currency OFutuBalance;
    Currency OSpotBalance;
    Currency CFutuBalance;
    Currency CSpotBalance;
    int OFutuDealAmount = 0;
    int CFutuDealAmount = 0;
    std::string ExtensionList;
    std::string DFOWEntrustInfo;
    std::string DFCWEntrustInfo;
};

// What starts afresh with each trading day.
struct THoldBasketDay {
    std::string TJEntrustList;
    Currency DFOpenBalance;
    Currency DSOpenBalance;
    Currency DFCloseBalance;
    Currency DSCloseBalance;
    int DOFutuDealAmount = 0;
    int DCFutuDealAmount = 0;
    Currency DFOpenFare;
    Currency DSOpenFare;
    Currency DFCloseFare;
    Currency DSCloseFare;
};

// An order whose update is still to be announced.
struct TInterfaceData {
    Ref<THoldItem> Item;
    Ref<TEntrustItem> Order;
    TArbSide Side;
};

class THoldBasket final : public TBookNode, public virtual IHoldBasket, public virtual IHoldBasketValue {
public:
    THoldBasket(THoldBasketList& Book, const Ref<IXMLDOMNode>& Element);

    bool TryLock() override { return Scope().try_lock(); }
    void Lock() override { Scope().lock(); }
    void Unlock() override { Scope().unlock(); }
    Ref<IInterface> QueryInterface(const TGuid& Wanted) override;
    void NotifyChange(TChangeKind Kind, IInterface* Item) override;

    // Members.
    Ref<INodeItemEnum<IHoldItem>> GetHoldEnumerator() override;
    std::vector<Ref<IHoldItem>> GetHoldItems() override { return Members<THoldItem, IHoldItem>(); }
    Ref<IHoldItem> GetHoldItem(std::string_view Code) override { return FindByCode(Code); }
    Ref<IHoldItem> GetHoldItemAt(int Index) override { return MemberAt<THoldItem>(Index); }
    Ref<IHoldItem> GetFutuHold() override;
    Ref<IBasisArbInfoList> GetArbInfoList() override;
    Ref<IHoldItem> AddHoldItem(std::string_view Code, std::string_view CName, std::string_view StockAccount,
                               std::string_view ExchangeType) override;
    bool RemoveHoldItemByName(std::string_view Code) override { return RemoveHoldItem(FindByCode(Code).Get()); }
    bool RemoveHoldItem(IHoldItem* Item) override;
    void RemoveEmptyItems() override;
    void ClearArbInfos() override;
    void ClearAll() override;
    bool IsEmpty() override;
    int GetSelectedCount() override;

    // Orders and trading days.
    bool ProcessEntrustReplies(IDataList2529& Package, TEntrustKind Stage, bool Before) override;
    bool AddFutuEntrust(int EntrustNo, TArbSide Side, int Amount, TEntrustKind Stage) override;
    bool AdjustFutuEntrustNeed(TArbSide Side, int Amount, bool Add) override;
    bool DoEntrustUpdate(std::string_view Code, std::string_view EntrustNo, int Date, IInterface* Record,
                         bool CreateMissing) override;
    bool UpdateHold(std::string_view Code, std::string_view Account, int Acc, int AccE) override;
    bool HasOpenEntrusts(TArbSide Side, TLeg Leg) override;
    bool MergeFrom(IHoldBasket* Source, Currency Ratio) override;
    void RefreshItems() override;
    void RollTradeDay() override;
    void ClearOpenEntrustAmounts() override;
    void ResetDayFigures() override { Change(FDay, THoldBasketDay()); }
    TStrings GetReplyCodeList() override { return Read(FReplyCodes); }
    TStrings TakeReplyCodeList() override;

    // Stored figures.
    std::string GetName() override { return Read(FFields.Name); }
    void SetName(std::string_view Name) override { ChangeKey(FFields.Name, Name); }
    Currency GetSpotValue() override { return Read(FFields.SpotValue); }
    Currency GetFutuValue() override { return Read(FFields.FutuValue); }
    Currency GetSpotProfit() override { return Read(FFields.SpotProfit); }
    Currency GetSpotProfitF() override { return Read(FFields.SpotProfitF); }
    Currency GetFutuProfit() override { return Read(FFields.FutuProfit); }
    Currency GetFutuProfitF() override { return Read(FFields.FutuProfitF); }
    std::string GetCreateDate() override { return Read(FFields.CreateDate); }
    void SetCreateDate(std::string_view Value) override { Change(FFields.CreateDate, Value); }
    std::string GetExtensionList() override { return Read(FFields.ExtensionList); }
    void SetExtensionList(std::string_view Value) override { Change(FFields.ExtensionList, Value); }
    Currency GetOFutuBalance() override { return Read(FFields.OFutuBalance); }
    void SetOFutuBalance(Currency Value) override { Change(FFields.OFutuBalance, Value); }
    Currency GetOSpotBalance() override { return Read(FFields.OSpotBalance); }
    void SetOSpotBalance(Currency Value) override { Change(FFields.OSpotBalance, Value); }
    Currency GetCFutuBalance() override { return Read(FFields.CFutuBalance); }
    void SetCFutuBalance(Currency Value) override { Change(FFields.CFutuBalance, Value); }
    Currency GetCSpotBalance() override { return Read(FFields.CSpotBalance); }
    void SetCSpotBalance(Currency Value) override { Change(FFields.CSpotBalance, Value); }
    int GetOFutuDealAmount() override { return Read(FFields.OFutuDealAmount); }
    void SetOFutuDealAmount(int Value) override { Change(FFields.OFutuDealAmount, Value); }
    int GetCFutuDealAmount() override { return Read(FFields.CFutuDealAmount); }
    void SetCFutuDealAmount(int Value) override { Change(FFields.CFutuDealAmount, Value); }
    std::string GetTJEntrustList() override { return Read(FDay.TJEntrustList); }
    void SetTJEntrustList(std::string_view Value) override { Change(FDay.TJEntrustList, Value); }
    Currency GetDFOpenBalance() override { return Read(FDay.DFOpenBalance); }
    void SetDFOpenBalance(Currency Value) override { Change(FDay.DFOpenBalance, Value); }
    Currency GetDSOpenBalance() override { return Read(FDay.DSOpenBalance); }
    void SetDSOpenBalance(Currency Value) override { Change(FDay.DSOpenBalance, Value); }
    Currency GetDFCloseBalance() override { return Read(FDay.DFCloseBalance); }
    void SetDFCloseBalance(Currency Value) override { Change(FDay.DFCloseBalance, Value); }
    Currency GetDSCloseBalance() override { return Read(FDay.DSCloseBalance); }
    void SetDSCloseBalance(Currency Value) override { Change(FDay.DSCloseBalance, Value); }
    int GetDOFutuDealAmount() override { return Read(FDay.DOFutuDealAmount); }
    void SetDOFutuDealAmount(int Value) override { Change(FDay.DOFutuDealAmount, Value); }
    int GetDCFutuDealAmount() override { return Read(FDay.DCFutuDealAmount); }
    void SetDCFutuDealAmount(int Value) override { Change(FDay.DCFutuDealAmount, Value); }
    Currency GetDFOpenFare() override { return Read(FDay.DFOpenFare); }
    void SetDFOpenFare(Currency Value) override { Change(FDay.DFOpenFare, Value); }
    Currency GetDSOpenFare() override { return Read(FDay.DSOpenFare); }
    void SetDSOpenFare(Currency Value) override { Change(FDay.DSOpenFare, Value); }
    Currency GetDFCloseFare() override { return Read(FDay.DFCloseFare); }
    void SetDFCloseFare(Currency Value) override { Change(FDay.DFCloseFare, Value); }
    Currency GetDSCloseFare() override { return Read(FDay.DSCloseFare); }
    void SetDSCloseFare(Currency Value) override { Change(FDay.DSCloseFare, Value); }
    std::string GetEntrustInfo(TArbSide Side) override { return Read(EntrustInfo(Side)); }
    void SetEntrustInfo(TArbSide Side, std::string_view Value) override { Change(EntrustInfo(Side), Value); }
    void LoadFromNode() override;
    void SaveToNode() override { Store(); }

    // Derived figures.
    int GetFutuHoldAmount() override;
    int GetFutuHoldAmountAcc() override;
    Currency GetClosedProfit() override { return Sum(FFields.SpotProfit, FFields.FutuProfit); }
    Currency GetFloatProfit() override { return Sum(FFields.SpotProfitF, FFields.FutuProfitF); }
    Currency GetDayFares() override;
    Currency GetOpenPoints() override { return Points(FFields.OFutuBalance, FFields.OSpotBalance); }
    Currency GetClosePoints() override { return Points(FFields.CFutuBalance, FFields.CSpotBalance); }
    Currency GetDayOpenPoints() override { return Points(FDay.DFOpenBalance, FDay.DSOpenBalance); }
    Currency GetDayClosePoints() override { return Points(FDay.DFCloseBalance, FDay.DSCloseBalance); }
    Currency GetSpotExposure() override;
    Currency GetSpotLots() override;
    Currency GetExpiryReturn() override;
    THoldStatusSet GetStatusFlags() override;
    std::string GetStatusText() override;

    void ChangeValue(bool IsFutu, Currency ValueDiff, Currency ProfitDiff) override;
    void AddProfit(bool IsFutu, Currency Diff) override;
    void AddBalance(TArbSide Side, bool IsFutu, Currency Diff) override;
    void AddFare(TArbSide Side, bool IsFutu, Currency Diff) override;
    void AddFutuDealAmount(TArbSide Side, int Amount, bool Apply) override;
    // While set, the deals booked are of a day that has ended: they move the holdings and their money, but not
    // today's turnover, fees and lots. Under the basket's lock.
    void SetBookingPastDay(bool Past) { FBookingPastDay = Past; }
    bool UpdateDealByTradeId(TArbSide Side, int DealAmount, Currency DealBalance, std::string_view TradeId,
                             std::string_view Code, bool IsFutu) override;

    Ref<THoldItem> FindStock(std::string_view Code) { return FindMember<THoldItem>(Code); }

    // For the hold items.
    int OrderDay();
    // The unnamed basket, if recording at that stage draws on it.
    Ref<THoldBasket> FindUnnamedFor(TEntrustKind Stage);
    void QueueFollowUp(TInterfaceData FollowUp);
    void PushAgain(IInterface& Record);
    // The pushes of a futures order that came before it was recorded, and found no order.
    std::vector<Ref<IInterface>> TakeUnclaimedFutures(int Date, std::string_view EntrustNo);

    // For the book.
    void Start();
    // Ends the quotes and timers and waits for their handlers, so the caller holds no lock. Then it writes the
    // basket back for the last time.
    void ShutDown();
    void Release() override;

private:
    std::string_view GetClassName() const override { return "THoldBasket"; }
    std::string GetLockName() override { return Scope().GetLockName(); }
    std::string_view ItemTag() const override { return HoldNodeName; }
    void AfterConstruction() override;
    void ReadElement() override;
    void NoteChanges() override;
    void WriteElement() override;
    void ForgetWritten() override;
    std::string IndexKey() const override { return FFields.Name; }
    Ref<IEntrustListGet> GetEntrustListGet() override;
    Ref<TBookNode> MakeMember(const Ref<IXMLDOMNode>& Element) override;
    bool RemoveMember(TBookNode& Member) override;

    Ref<THoldItem> FindByCode(std::string_view Code);
    // Made on first use, in an edit; null once the basket has been shut down.
    Ref<THoldItem> FutuLeg();
    Ref<THoldItem> FindOrAddItem(std::string_view Code, std::string_view CName, std::string_view StockAccount,
                                 std::string_view ExchangeType);
    // The futures leg, then the stocks.
    std::vector<Ref<THoldItem>> AllItems();
    std::string GetCodeName();
    std::string& EntrustInfo(TArbSide Side) {
        return Side == TArbSide::Open ? FFields.DFOWEntrustInfo : FFields.DFCWEntrustInfo;
    }

    void OnNotify(TChangeKind Kind, IInterface* Item);
    void OnQuotaData(const TQuoteRec& Quote);
    // With no lock held: the host may answer with a quote at once.
    void RegisterQuotes();

    void StampCreateDate();
    // Whether anything changed; nothing once the basket has been shut down.
    std::optional<bool> RecordPackage(IDataList2529& Package, TEntrustKind Stage, bool Before);
    // With no lock held.
    void NotifyDrawnOn(const TStrings& Codes);
    bool MergeItems(THoldBasket& Source, Currency Ratio);
    Ref<THoldBasket> FindSuccessor();
    void SaveFile();
    void PocessExtAndEntrustInfo();
    void CheckArbFinished(IBasisArbInfoItem& Record);

    Currency Sum(const Currency& Spot, const Currency& Futu);
    Currency Points(const Currency& FutuBalance, const Currency& SpotBalance);
    Ref<IBasisMonitorItem> GetMonitorItem();
    Currency GetMarginRate();
    // The interest that the position costs over that many days.
    Currency GetCapitalCost(int Days);
    Currency GetTotalProfit();
    Currency GetExposureLimit();
    bool IsOverExposed();
    // Some stock item holds shares.
    bool HoldsStocks();
    // Every stock item that holds shares has had a price, so the spot value is of all of them.
    bool StocksPriced();
    bool IsBelowCloseBasis();
    // Today's turnovers and fees too, unless WithDay is false. The items' realised profits go with the sums.
    void ResetValues(bool WithDay = true);

    THoldBasketList& FBook; // kept alive as the parent
    THoldBasketFields FFields;
    THoldBasketDay FDay;
    bool FBookingPastDay = false;
    TAttrChanges<THoldBasketFields> FChanges;
    TAttrChanges<THoldBasketDay> FDayChanges;
    Ref<THoldItem> FFutuLeg;
    Ref<TBasisArbInfoList> FArbInfos;
    TContractMultiplier FMultiplier;
    TStrings FReplyCodes;
    std::vector<TInterfaceData> FFollowUps;

    TCallGate FGate;
    TNotifier FNotifier;
    const Ref<IRegQuota> FQuotes;
    std::array<TWaitableTimer, 2> FDealChecks; // by side
};

} // namespace Vantrel::Basis
