// The controller of one account pair: a front that hands each operation to the collaborator whose job it is.
// Any thread may call it; it is made and ended on the main thread. Its members refer back to it, so it lives at
// least until the registry has called ShutDown.
#pragma once

#include "uArbSteps.h"
#include "uControllorWindow.h"
#include "uDayWatch.h"
#include "uEventList.h"
#include "uMath.h"
#include "uPairAccounts.h"
#include "uPairMembers.h"
#include "uPairSettings.h"
#include "uReEntrusts.h"
#include "uRegQuota.h"
#include "uStockFeeTable.h"
#include "uWaitableTimer.h"

#include <array>
#include <atomic>
#include <variant>
#include <vector>

namespace Vantrel::Basis {

// The attributes of a pair's element.
inline constexpr std::string_view FutureAttr = "Future";
inline constexpr std::string_view FundAttr = "Fund";

class TAccountFreeNotifyList final : public TEventList,
                                     public virtual IAccountFree,
                                     public virtual IAccountFreeNotify {
public:
    int Subscribe(const void* Id, const TAccountFreeHandler& Handler) override {
        return TEventList::Subscribe(Id, Handler);
    }
    int Unsubscribe(const TAccountFreeHandler& Handler) override { return TEventList::Unsubscribe(Handler); }
    void Notify(IInterface* Controllor) override { TEventList::Notify(Controllor); }

private:
    std::string_view GetClassName() const override { return "TAccountFreeNotifyList"; }
};

class TBasisControllor final : public TInterfacedObject, public virtual IBasisControllor {
public:
    // A running controller over the pair's element. When its start fails, nothing of it is left.
    static Ref<TBasisControllor> Create(const Ref<IXMLParser>& Parser, const Ref<IXMLDOMNode>& AccountNode);
    TBasisControllor(const Ref<IXMLParser>& Parser, const Ref<IXMLDOMNode>& AccountNode);

    // Saves the book, leaves the host and waits for the pair's handlers, so the caller holds no lock that they
    // take.
    void ShutDown();

    // Answers for IAccountFree.
    Ref<IInterface> QueryInterface(const TGuid& Wanted) override;

    // Of every futures order of the pair.
    THedgeType GetHedgeType() const { return FSettings.HedgeType; }
    const TControllorWindow& Window() const { return FWindow; }

    // The accounts.
    std::string GetFutureAccountID() override { return FAccounts.Future().GetID(); }
    std::string GetFundAccountID() override { return FAccounts.Fund().GetID(); }
    bool IsSameAccount(std::string_view FutureID, std::string_view FundID) override;
    Ref<IAccount> GetFutureAccount() override { return FAccounts.Future().GetAccount(); }
    Ref<IAccount> GetFundAccount() override { return FAccounts.Fund().GetAccount(); }
    Ref<IFutureBizLogic> GetFutureLogic() override { return FAccounts.Future().GetFutureLogic(); }
    Ref<IBusinessLogicIntf> GetStockLogic() override { return FAccounts.Fund().GetStockLogic(); }
    bool IsAccountsLogined() override {
        return FAccounts.Future().IsLoggedIn() && FAccounts.Fund().IsLoggedIn();
    }
    bool IsAccountsReady() override { return FAccounts.Fund().IsReady() && FAccounts.Future().IsReady(); }
    bool GetFundAccountState() override { return IsStillLoading(GetStockLogic().Get()); }
    int AddFundLogicNotify(TDataKind Kind, const void* Owner, const TChangeHandler& Handler,
                           std::uint8_t Option) override;
    int RemoveFundLogicNotify(TDataKind Kind, const void* Owner, const TChangeHandler& Handler) override;
    bool FundLogicQuery(const void* Owner, int Date, const TChangeHandler& Handler) override;
    int FundLogicForward5(const void* Owner, int Option, const TChangeHandler& Handler) override;
    int FundLogicForward6(const void* Owner, int Option, const TChangeHandler& Handler) override;
    bool AddFutureLogicNotify(TDataKind Kind, const void* Owner, const TChangeHandler& Handler,
                              std::uint8_t Option) override;
    bool RemoveFutureLogicNotify(TDataKind Kind, const void* Owner, const TChangeHandler& Handler) override;
    void StockLogicMessage(std::string_view Text) override;
    Ref<ILog> GetBizLog() override;

    // The members. Those that a new day makes again are handed out as that day's: see AwaitShownDay.
    Ref<IBasisMonitor> GetMonitor() override {
        AwaitShownDay();
        return FMembers.GetMonitor();
    }
    Ref<IBasketList> GetBasketList() override {
        AwaitShownDay();
        return FMembers.GetBasketList();
    }
    Ref<IBasketList> GetXMLBasketList() override { return FMembers.GetXMLBasketList(); }
    Ref<IHoldBasketList> GetHoldBasketList() override {
        AwaitShownDay();
        return FMembers.GetHoldBasketList();
    }
    Ref<IBasisOtherParamList> GetOtherParamList() override { return FMembers.GetOtherParamList(); }
    Ref<IBasisFareParamList> GetFareParamList() override { return FMembers.GetFareParamList(); }
    Ref<IBasisTradeModeList> GetTradeModeList() override { return FMembers.GetTradeModeList(); }
    Ref<IBasisAutoArbParamList> GetAutoArbParamList() override { return FMembers.GetAutoArbParamList(); }
    bool AddChangeNotify(TChangeSource Source, const void* Owner, const TChangeHandler& Handler) override;
    bool RemoveChangeNotify(TChangeSource Source, const void* Owner, const TChangeHandler& Handler) override;
    bool AddNotifyProc(TNotifySource Source, const void* Owner, const TChangeHandler& Handler) override;
    bool RemoveNotifyProc(TNotifySource Source, const void* Owner, const TChangeHandler& Handler) override;
    void UpdateBasketItems() override;
    void InitTemplateETFInfo(IBasisTradeModeItem* Mode) override;
    void ShowCombSet() override;

    // Settings and counters.
    void InitParams() override;
    void LoadParamValues() override;
    void LoadAccountInfo() override;
    TLevelRatios GetTradeParam() override { return FSettings.LevelRatios.Get(); }
    void SetTradeParam(const TLevelRatios& Ratios) override { FSettings.LevelRatios.Set(Ratios); }
    Currency GetMaxRiskRatio() override;
    int GetFutuCodeCount() override { return FSettings.FutuCodeCount; }
    int GetFutuBasisCount() override { return FSettings.FutuBasisCount; }
    bool GetFutuCheckHQInfo() override { return FSettings.FutuCheckHQInfo; }
    bool GetFutuLogExcept() override { return FSettings.FutuLogExcept; }
    bool GetFutuLevelMsgOut() override { return FSettings.FutuLevelMsgOut; }
    void SetFutuLevelMsgOut(bool Value) override { FSettings.FutuLevelMsgOut = Value; }
    bool GetOpenAmountSSWR() override { return FSettings.OpenAmountSSWR; }
    void SetOpenAmountSSWR(bool Value) override { FSettings.OpenAmountSSWR = Value; }
    Currency GetImpactExceptPoint() override { return FSettings.ImpactExceptPoint; }
    bool GetEntrustListFlag() override { return FSettings.EntrustListFlag; }
    void SetEntrustListFlag(bool Value) override { FSettings.EntrustListFlag = Value; }
    Ref<IBasisAutoTradeFrm> GetAutoTradeFrm() override { return FAutoTradeFrm.Get(); }
    void SetAutoTradeFrm(Ref<IBasisAutoTradeFrm> Form) override;
    // The day's counts, which a new day starts afresh.
    int GetDirCount(TArbSide Direct) override {
        AwaitShownDay();
        return StateOf(Direct).OrderCount;
    }
    void SetDirCount(TArbSide Direct, int Value) override { StateOf(Direct).OrderCount = Value; }
    int GetArbNoCounter(TArbSide Direct) override {
        AwaitShownDay();
        return StateOf(Direct).ArbNoCounter;
    }
    void SetArbNoCounter(TArbSide Direct, int Value) override { StateOf(Direct).ArbNoCounter = Value; }
    std::string NewArbNo(TArbSide Direct) override;
    void InitArbNoCounter(IHoldBasket* HoldBasket, TArbSide Direct, TLeg TradeAction,
                          std::uint8_t TradeType) override;
    int GetStatisticTime(TStatistic Work) override { return CounterOf(Work).MSecs; }
    void SetStatisticTime(TStatistic Work, int MSecs) override { CounterOf(Work).MSecs = MSecs; }
    int GetStatisticCount(TStatistic Work) override { return CounterOf(Work).Count; }
    void SetStatisticCount(TStatistic Work, int Count) override { CounterOf(Work).Count = Count; }
    void AddStatistic(TStatistic Work, int MSecs) override;
    void InitHoldBasketList() override;
    bool GetDummyFlag() override { return false; }
    void DummyProc() override {}
    Currency EmptyCurrencyFunc65(std::int64_t) override { return 0; }
    Currency EmptyCurrencyFunc66(std::int64_t) override { return 0; }

    // Queries and checks: uControllorQueries.cpp.
    void GetQXPriceSelect(TStrings& Texts, TPriceKindSet Add, TPriceKindSet Remove) override;
    std::string GetStockAccountValue(std::string_view Market) override;
    int GetFundAmountA(std::string_view Code) override { return GetFundAmountAB(Code).A; }
    int GetFundAmountB(std::string_view Code) override { return GetFundAmountAB(Code).B; }
    THoldFigures GetFundAmountAB(std::string_view Code) override;
    int GetFutuFigureA(std::string_view Code) override { return GetFutuFigureAB(Code).A; }
    int GetFutuFigureB(std::string_view Code) override { return GetFutuFigureAB(Code).B; }
    THoldFigures GetFutuFigureAB(std::string_view Code) override;
    int GetSellableAmount(std::string_view HoldBasketName, std::string_view Code) override;
    bool FindHoldBasketItem(std::string_view Code, std::string_view EntrustNo, bool IsFutures) override;
    bool GetHoldText(IHoldBasket* HoldBasket, TArbSide Direct, TLeg Which) override;
    Currency GetEntrustFee(TBuySell Direction, std::string_view Market, std::string_view StockType,
                           Currency Balance, Currency Amount) override;
    Currency CalBasketMarketValue(TArbSide Direct) override;
    Currency GetEntrustPrice(std::string_view Code, const TPriceLevelRec& Prices, TArbSide Direct) override;
    int CalFAmountByBalance(std::string_view Code, IBasket* Basket, TArbSide Direct, Currency Balance) override;
    Currency CalMultiplesByFAmount(std::string_view Code, IBasket* Basket, Currency Amount) override;
    Currency CalHoldPercentByBalance(std::string_view Code, Currency Balance) override;
    TDateTime GetBeijingTime() override;
    TCheckResult CheckOpenInfo(std::string_view Code, const TPriceLevelRec& Prices, Currency Amount,
                               TLeg Mode) override;
    TCheckResult CheckCloseInfo(std::string_view Code, TLeg Mode, Currency Amount) override;
    std::string CheckFutuBail(std::string_view Code, int Amount, const TPriceLevelRec& Prices) override;
    bool CheckQuote(TArbSide Direct, bool CheckConnection) override;
    void CheckQuoteBoth() override;
    bool GetQuoteOK(TArbSide Direct) override {
        AwaitShownDay();
        return StateOf(Direct).QuoteOK;
    }
    void SetQuoteOK(TArbSide Direct, bool Value) override { StateOf(Direct).QuoteOK = Value; }

    // Orders: uControllorOrders.cpp.
    std::string GetLastErrorMsg() override;
    int GetHeldAmount(std::string_view Code, bool IsFutures) override;
    Currency ApplyStockPriceOffset(TArbSide Direct, std::string_view Code, Currency Price,
                                   const TPriceLevelRec& Prices) override;
    TOrderResult BuyStockBasket(IHoldBasket* HoldBasket, const TPriceLevelRec& Prices,
                                IBasisTradeModeItem* Mode) override;
    TOrderResult SellStockBasket(IHoldBasket* HoldBasket, const TPriceLevelRec& Prices,
                                 IBasisTradeModeItem* Mode) override;
    bool DoEntrust0(IHoldBasket* HoldBasket, IBasketExt* Basket, TArbSide Direct, const TPriceLevelRec& Prices,
                    IBasisTradeModeItem* Mode) override;
    bool DoEntrustList(IHoldBasket* HoldBasket, std::string_view Code, std::string_view Name, Currency Price,
                       int Amount, TArbSide Direct, std::string_view EntrustProp) override;
    Ref<IHoldBasket> DoFutuEntrust(std::string_view Code, const TPriceLevelRec& Prices, int Amount,
                                   TArbSide Direct) override;
    Ref<IHoldBasket> DoEntrust(std::string_view Code, const TPriceLevelRec& Prices, int Amount, TArbSide Direct,
                               TEntrustKind Kind) override;
    Ref<IHoldBasket> DoFutuEntrustAtPrice(std::string_view Code, TPriceKind Level, int Amount,
                                          TArbSide Direct) override;
    Ref<IHoldBasket> DoEntrustAtPrice(std::string_view Code, TPriceKind Level, int Amount, TArbSide Direct,
                                      TEntrustKind Kind) override;
    TRollResult EntrustFutuByBasket(IHoldBasket* HoldBasket, std::string_view NewCode,
                                    const TPriceLevelRec& ClosePrices, const TPriceLevelRec& OpenPrices,
                                    int Amount) override;
    bool CancelFutuEntrust(IHoldItem* Item, TArbSide Direct) override;
    bool CancelEntrustBoth(IHoldBasket* HoldBasket, TArbSide Direct, TLeg Which) override;
    bool ReEntrust(IHoldBasket* HoldBasket, IHoldItem* Item, TArbSide Direct,
                   const TPriceLevelRec& Prices) override;
    bool ReEntrustBoth(IHoldBasket* HoldBasket, TArbSide Direct, const TPriceLevelRec& Prices,
                       TLeg Which) override;
    bool CancelAndReEntrust(IHoldBasket* HoldBasket, IHoldItem* Item, TArbSide Direct,
                            const TPriceLevelRec& Prices) override;
    bool CancelAndReEntrustBoth(IHoldBasket* HoldBasket, TArbSide Direct, const TPriceLevelRec& Prices,
                                TLeg Which) override;
    void StartRefreshTimer(std::uint8_t Flags) override;
    void RefreshHoldBaskets() override;
    void CheckTradeFinished(IHoldBasket* HoldBasket, TArbSide Direct, IBasisArbInfoItem* ArbInfo) override;
    void CheckHoldTradeFinished(IHoldBasket* HoldBasket, TArbSide Direct, IBasisArbInfoItem* ArbInfo) override;
    void OnETFEntrustReply(std::string_view HoldBasketName, std::string_view ETFCode,
                           std::string_view EntrustNo, std::string_view ArbNo) override;

    // Whether the pair stands on the server's date, so that an order may act on it. A day that has moved on is
    // taken up first, for which the main thread waits a while; otherwise the reason is the last-error text.
    bool AwaitServerDay();

    // While one lives, the pair's new day is not taken up: what its thread sends meanwhile is recorded on the
    // day on which it went out, as a package of stocks on its way is. It is taken, or refused, as
    // AwaitServerDay answers; one that does not wait is refused at once and leaves no reason. A thread that
    // holds the day already holds it again at once.
    class TDayHold {
    public:
        explicit TDayHold(TBasisControllor& Controllor, bool Waits = true);
        ~TDayHold();
        TDayHold(const TDayHold&) = delete;
        TDayHold& operator=(const TDayHold&) = delete;

        explicit operator bool() const { return FHeld; }

    private:
        friend class TBasisControllor;

        TBasisControllor& FControllor;
        const TDayHold* FOuter = nullptr;
        bool FHeld = false;
        bool FCounted = false;
    };

private:
    void Start();
    // What a start does once the accounts are bound, on the first day and on every day that follows.
    void StartDay();
    void OnDayTimer();
    void TakeUpNewDay(int Today);
    bool IsOnServerDay() const;
    bool HoldsDayHere() const;
    // Until the day has been taken up, for a while on the main thread, which meanwhile serves the threads that
    // wait for it. Whether the pair then stands on the server's date.
    bool WaitForDay();
    // The members that a window or the host is handed, and so every figure read from them, are those of the
    // server's day. Only the main thread waits for a day that has moved on to be taken up, and not while it
    // holds up the renewal itself; the engine's own threads take what there is.
    void AwaitShownDay() {
        if (IsMainThread()) [[unlikely]]
            AwaitShownDayOnMainThread();
    }
    void AwaitShownDayOnMainThread();
    // Looks at the date at once, and every second from then on.
    void KickDayTimer();
    void OnAccountFree(IInterface* Sender);
    bool SubscribeOutside(TChangeSource Source, const void* Owner, const TChangeHandler& Handler);
    bool SubscribeOwn(TNotifySource Source, const void* Owner, const TChangeHandler& Handler);
    void SubscribeAgain();
    void OnChangeNotify(TChangeKind Kind, IInterface* Item);
    Ref<IChangeNotify> NotifierOf(TNotifySource Source);
    Ref<IChangeNotify> FutureListOf(TDataKind Kind);
    bool RegisterETFQuotes(ITradeModeETFList& Funds);

    void DoDelayedReEntrust(const TReissueData& Data);
    void RefreshAccounts(std::uint8_t Flags);

    TDirectionState& StateOf(TArbSide Direct) { return FDirections.at(static_cast<std::size_t>(Direct)); }
    TWorkCounter& CounterOf(TStatistic Work) { return FStatistics.at(static_cast<std::size_t>(Work)); }

    // Also held by every futures order, re-order and ETF step, which are then recorded before the book ends.
    TCallGate FGate;
    TControllorWindow FWindow;
    TPairAccounts FAccounts;
    TPairMembers FMembers;
    TPairSettings FSettings;
    TStockFeeTable FFees;
    std::array<TDirectionState, 2> FDirections;
    std::array<TWorkCounter, StatisticCount> FStatistics;

    const Ref<TAccountFreeNotifyList> FFreeListeners = Make<TAccountFreeNotifyList>();
    TKept<ILog> FBizLog;
    TGuarded<Ref<IBasisAutoTradeFrm>> FAutoTradeFrm;
    // Has no handler: it only makes the host keep the ETFs' latest quotes.
    TMember<IRegQuota> FETFQuotes;

    // Whom the host has subscribed, so that they hear the same of the members of a new day.
    struct TListener {
        std::variant<TChangeSource, TNotifySource> Source;
        const void* Owner;
        TChangeHandler Handler;
        bool operator==(const TListener&) const = default;
    };
    TGuarded<std::vector<TListener>> FListeners;
    TDayWatch FDayWatch;
    // The date that the members stand on: the watch's day once that day has been taken up.
    std::atomic<int> FDay{0};
    // Set when a new day could not be taken up while running; the pair then trades no more until a restart.
    std::atomic<bool> FDayFailed{false};
    // The holds of the day that live; whether a new day is being taken up, or waits for them to end; and that
    // day while it waits.
    std::atomic<int> FDayHolds{0};
    std::atomic<bool> FRenewing{false};
    std::atomic<int> FPendingDay{0};
    TWaitableTimer FDayTimer;

    TDelayedCalls FDelayed;
    TStockPlacement FStockOrders{*this, FMembers};
    TFuturesOrders FFuturesOrders{*this, FMembers, FSettings, FWindow};
    TReEntrusts FReEntrusts{*this, FStockOrders, FFuturesOrders, FDelayed, FGate};
    TArbSteps FArbSteps{*this, FMembers};
};

} // namespace Vantrel::Basis
