// The way into the index-futures engine: the registry, and the controller of one account pair. The host, the
// engine's dialogs and every list of the pair reach each other through the controller.
//
// Any thread may call a controller unless an operation says otherwise. The order of the engine's locks is
//
//     registry > re-order > position book > held basket > live basket > stored baskets > monitor
//
// and the controller's getters, the item caches and the parser take only guards that are held over no other.
#pragma once

#include "uBasisParamIntf.h"
#include "uCoreIntf.h"
#include "uLogIntf.h"
#include "uModules.h"
#include "uPriceLevelRec.h"
#include "uTradeIntf.h"

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

namespace Vantrel {
class IAccount;
class IBusinessLogicIntf;
class IFutureBizLogic;
} // namespace Vantrel

namespace Vantrel::Basis {

class IBasisArbInfoItem;
class IBasisMonitor;
class IBasket;
class IBasketExt;
class IBasketList;
class IHoldBasket;
class IHoldBasketList;
class IHoldItem;

// The host's form that evaluates the automatic-arbitrage conditions.
class IBasisAutoTradeFrm : public virtual IInterface {
public:
    virtual bool IsRunning() = 0;
    virtual void Stop() = 0;
};

using TAccountFreeHandler = TDelegate<void(IInterface* Controllor)>;

// A controller answers for this. Its subscribers hear that the host is freeing one of the pair's accounts,
// while the account is still bound. Ending the controller waits for them, so they use the registry only when
// they run on the main thread.
class IAccountFree : public virtual IInterface {
public:
    static constexpr TGuid IID{"{B35B993E-2893-49FD-BABA-C6FC0BAA8CAA}"};

    virtual int Subscribe(const void* Id, const TAccountFreeHandler& Handler) = 0;
    virtual int Unsubscribe(const TAccountFreeHandler& Handler) = 0;
};

// The publishing side of the same list of subscribers.
class IAccountFreeNotify : public virtual IInterface {
public:
    static constexpr TGuid IID{"{9FB7B070-BBB5-4E5D-AAB2-F3D87297CD41}"};

    virtual void Notify(IInterface* Controllor) = 0;
};

enum class TChangeSource : std::uint8_t { HoldBaskets = 3, Monitor = 11 };
enum class TNotifySource : std::uint8_t { Monitor = 0, OpenBasket = 1, CloseBasket = 2 };

// Why an order is placed. A take-over places none: shares that the account holds already join a position.
enum class TEntrustKind : std::uint8_t { TakeOver = 0, First = 1, ReEntrust = 2, Single = 3 };

// Work whose runs and milliseconds are counted for the debug log.
enum class TStatistic : std::uint8_t {
    UpdateBizBalance,
    UpdateAmount,
    UpdateBusinessInfo,
    DoEntrustUpdate,
    DoUpdate,
    HoldNotify,
    FindHold,
    FindEntrust,
    GetEntrustFee,
    GetLevelBalance,
};
inline constexpr int StatisticCount = 10;

// Bits of a refresh request; none stands for both.
inline constexpr std::uint8_t RefreshFundAccount = 2;
inline constexpr std::uint8_t RefreshFutureAccount = 8;

// By the number of the price kind.
using TPriceKindSet = std::bitset<22>;

// A holding as the account reports it: A is what is held, B the part that is free to be sold or closed.
struct THoldFigures {
    int A = 0;
    int B = 0;
};

struct TOrderResult {
    bool Ok = false;
    std::string Error;
};

// An entrust number is 0 when its order did not go out.
struct TRollResult {
    bool Ok = false;
    int CloseEntrustNo = 0;
    int OpenEntrustNo = 0;
};

// The texts are lines that end in CR LF. Each of the two flags is '1' when there is a finding of its kind: the
// first for what makes the order unsafe, the second for what only departs from the trader's plan.
struct TCheckResult {
    std::string Info;
    std::string Warnings;
    std::string Flags;
};

class IBasisControllor : public virtual IInterface {
public:
    static constexpr TGuid IID{"{C4938846-7BC1-43C2-A953-E5F10B2A4A3B}"};

    // Passed on to the accounts' business logic; -1 or false when the account is not there.
    virtual int AddFundLogicNotify(TDataKind Kind, const void* Owner, const TChangeHandler& Handler,
                                   std::uint8_t Option) = 0;
    // Asks for the orders of a date (YYYYMMDD).
    virtual bool FundLogicQuery(const void* Owner, int Date, const TChangeHandler& Handler) = 0;
    virtual int RemoveFundLogicNotify(TDataKind Kind, const void* Owner, const TChangeHandler& Handler) = 0;
    // These two add and remove a handler of the stock logic's state.
    virtual int FundLogicForward5(const void* Owner, int Option, const TChangeHandler& Handler) = 0;
    virtual int FundLogicForward6(const void* Owner, int Option, const TChangeHandler& Handler) = 0;
    virtual bool AddFutureLogicNotify(TDataKind Kind, const void* Owner, const TChangeHandler& Handler,
                                      std::uint8_t Option) = 0;
    virtual bool RemoveFutureLogicNotify(TDataKind Kind, const void* Owner, const TChangeHandler& Handler) = 0;

    virtual bool AddChangeNotify(TChangeSource Source, const void* Owner, const TChangeHandler& Handler) = 0;
    virtual bool RemoveChangeNotify(TChangeSource Source, const void* Owner, const TChangeHandler& Handler) = 0;

    // Appends the account's texts of the price kinds to add (of all, when there are none), then deletes those
    // of the kinds to remove.
    virtual void GetQXPriceSelect(TStrings& Texts, TPriceKindSet Add, TPriceKindSet Remove) = 0;

    // A refused order operation leaves its reason in GetLastErrorMsg. The template may be null.
    virtual TOrderResult BuyStockBasket(IHoldBasket* HoldBasket, const TPriceLevelRec& Prices,
                                        IBasisTradeModeItem* Mode) = 0;
    virtual TOrderResult SellStockBasket(IHoldBasket* HoldBasket, const TPriceLevelRec& Prices,
                                         IBasisTradeModeItem* Mode) = 0;

    // Letter case is ignored.
    virtual bool IsSameAccount(std::string_view FutureID, std::string_view FundID) = 0;

    // A futures order answers the contract's held basket when the host accepted it.
    virtual Ref<IHoldBasket> DoFutuEntrust(std::string_view Code, const TPriceLevelRec& Prices, int Amount,
                                           TArbSide Direct) = 0;
    virtual Ref<IHoldBasket> DoEntrust(std::string_view Code, const TPriceLevelRec& Prices, int Amount,
                                       TArbSide Direct, TEntrustKind Kind) = 0;
    virtual bool DoEntrust0(IHoldBasket* HoldBasket, IBasketExt* Basket, TArbSide Direct,
                            const TPriceLevelRec& Prices, IBasisTradeModeItem* Mode) = 0;
    virtual Ref<IHoldBasket> DoFutuEntrustAtPrice(std::string_view Code, TPriceKind Level, int Amount,
                                                  TArbSide Direct) = 0;
    virtual Ref<IHoldBasket> DoEntrustAtPrice(std::string_view Code, TPriceKind Level, int Amount,
                                              TArbSide Direct, TEntrustKind Kind) = 0;
    // One stock order.
    virtual bool DoEntrustList(IHoldBasket* HoldBasket, std::string_view Code, std::string_view Name,
                               Currency Price, int Amount, TArbSide Direct, std::string_view EntrustProp) = 0;
    // Rolls contracts of a held basket, and their share of its stocks, to another contract.
    virtual TRollResult EntrustFutuByBasket(IHoldBasket* HoldBasket, std::string_view NewCode,
                                            const TPriceLevelRec& ClosePrices, const TPriceLevelRec& OpenPrices,
                                            int Amount) = 0;

    // The item may be a stock as well as the futures leg.
    virtual bool CancelFutuEntrust(IHoldItem* Item, TArbSide Direct) = 0;
    virtual bool CancelEntrustBoth(IHoldBasket* HoldBasket, TArbSide Direct, TLeg Which) = 0;
    virtual bool ReEntrust(IHoldBasket* HoldBasket, IHoldItem* Item, TArbSide Direct,
                           const TPriceLevelRec& Prices) = 0;
    virtual bool ReEntrustBoth(IHoldBasket* HoldBasket, TArbSide Direct, const TPriceLevelRec& Prices,
                               TLeg Which) = 0;
    virtual bool CancelAndReEntrust(IHoldBasket* HoldBasket, IHoldItem* Item, TArbSide Direct,
                                    const TPriceLevelRec& Prices) = 0;
    virtual bool CancelAndReEntrustBoth(IHoldBasket* HoldBasket, TArbSide Direct, const TPriceLevelRec& Prices,
                                        TLeg Which) = 0;
    // Whether there are open orders worth cancelling. The futures orders among them become the held basket's
    // cancel list.
    virtual bool GetHoldText(IHoldBasket* HoldBasket, TArbSide Direct, TLeg Which) = 0;

    // The contracts that a capital opens or closes. The basket plays no part.
    virtual int CalFAmountByBalance(std::string_view Code, IBasket* Basket, TArbSide Direct,
                                    Currency Balance) = 0;
    // The number of baskets that are worth as much as the contracts.
    virtual Currency CalMultiplesByFAmount(std::string_view Code, IBasket* Basket, Currency Amount) = 0;
    // The percentage of a held position that a capital stands for, in whole contracts.
    virtual Currency CalHoldPercentByBalance(std::string_view Code, Currency Balance) = 0;
    virtual TCheckResult CheckOpenInfo(std::string_view Code, const TPriceLevelRec& Prices, Currency Amount,
                                       TLeg Mode) = 0;
    virtual TCheckResult CheckCloseInfo(std::string_view Code, TLeg Mode, Currency Amount) = 0;

    // Has the accounts' data loaded again, on the timer-callback thread.
    virtual void StartRefreshTimer(std::uint8_t Flags) = 0;

    // The account's holding of a stock, and its short position in a contract.
    virtual int GetFundAmountA(std::string_view Code) = 0;
    virtual int GetFutuFigureA(std::string_view Code) = 0;
    virtual int GetFundAmountB(std::string_view Code) = 0;
    virtual int GetSellableAmount(std::string_view HoldBasketName, std::string_view Code) = 0;
    virtual THoldFigures GetFundAmountAB(std::string_view Code) = 0;
    virtual int GetFutuFigureB(std::string_view Code) = 0;
    virtual THoldFigures GetFutuFigureAB(std::string_view Code) = 0;
    // True while the stock account's data are still being loaded.
    virtual bool GetFundAccountState() = 0;
    // The futures price; 0 for a market order and when there is none.
    virtual Currency GetEntrustPrice(std::string_view Code, const TPriceLevelRec& Prices, TArbSide Direct) = 0;

    // The members are made on first use and are never empty; asking a controller that has ended throws. When an
    // account is freed, the monitor, the baskets, the book and the other and fee parameters are made anew.
    virtual Ref<IBasisMonitor> GetMonitor() = 0;
    virtual Ref<IBasketList> GetBasketList() = 0;
    virtual Ref<IBasisTradeModeList> GetTradeModeList() = 0;
    virtual Ref<IHoldBasketList> GetHoldBasketList() = 0;

    // Of the calling thread.
    virtual std::string GetLastErrorMsg() = 0;
    virtual bool GetDummyFlag() = 0;
    virtual void DummyProc() = 0;

    virtual std::string GetFutureAccountID() = 0;
    virtual std::string GetFundAccountID() = 0;
    // These four are empty while the host has no such account. Asking for the logic binds the account again.
    virtual Ref<IAccount> GetFutureAccount() = 0;
    virtual Ref<IAccount> GetFundAccount() = 0;
    virtual Ref<IFutureBizLogic> GetFutureLogic() = 0;
    virtual Ref<IBusinessLogicIntf> GetStockLogic() = 0;

    virtual Ref<IBasisOtherParamList> GetOtherParamList() = 0;
    virtual Ref<IBasisFareParamList> GetFareParamList() = 0;
    virtual bool IsAccountsLogined() = 0;
    virtual bool IsAccountsReady() = 0;

    // Reads the level ratios and hands them to the live baskets.
    virtual void LoadParamValues() = 0;
    virtual TLevelRatios GetTradeParam() = 0;
    virtual void SetTradeParam(const TLevelRatios& Ratios) = 0;
    virtual Currency EmptyCurrencyFunc65(std::int64_t Value) = 0;
    virtual Currency EmptyCurrencyFunc66(std::int64_t Value) = 0;
    // Percent.
    virtual Currency GetMaxRiskRatio() = 0;
    // Empty while the host offers none.
    virtual Ref<ILog> GetBizLog() = 0;
    // The basket set-up dialog. Main thread only.
    virtual void ShowCombSet() = 0;

    // By the position book.
    virtual int GetHeldAmount(std::string_view Code, bool IsFutures) = 0;
    // Whether the book has an order of that number on its trade date.
    virtual bool FindHoldBasketItem(std::string_view Code, std::string_view EntrustNo, bool IsFutures) = 0;
    virtual void StockLogicMessage(std::string_view Text) = 0;
    virtual Currency ApplyStockPriceOffset(TArbSide Direct, std::string_view Code, Currency Price,
                                           const TPriceLevelRec& Prices) = 0;
    // The stock holder account of a market; empty until the host has loaded them.
    virtual std::string GetStockAccountValue(std::string_view Market) = 0;
    virtual Ref<IBasisAutoArbParamList> GetAutoArbParamList() = 0;
    virtual bool AddNotifyProc(TNotifySource Source, const void* Owner, const TChangeHandler& Handler) = 0;
    virtual bool RemoveNotifyProc(TNotifySource Source, const void* Owner, const TChangeHandler& Handler) = 0;

    // The stock orders that the host accepted of the direction's last batch.
    virtual int GetDirCount(TArbSide Direct) = 0;
    virtual void SetDirCount(TArbSide Direct, int Value) = 0;
    virtual int GetArbNoCounter(TArbSide Direct) = 0;
    virtual void SetArbNoCounter(TArbSide Direct, int Value) = 0;
    // Month and day of the book's trade date, then the direction's counter.
    virtual std::string NewArbNo(TArbSide Direct) = 0;
    // Whether the lines about a held basket's progress are brought to the trader's view.
    virtual bool GetEntrustListFlag() = 0;
    virtual void SetEntrustListFlag(bool Value) = 0;
    virtual void CheckTradeFinished(IHoldBasket* HoldBasket, TArbSide Direct, IBasisArbInfoItem* ArbInfo) = 0;
    // Sets the counter to the time of day and gives the held basket an arbitrage record of that number.
    virtual void InitArbNoCounter(IHoldBasket* HoldBasket, TArbSide Direct, TLeg TradeAction,
                                  std::uint8_t TradeType) = 0;
    virtual TDateTime GetBeijingTime() = 0;
    // Writes the whole position book into its document.
    virtual void RefreshHoldBaskets() = 0;

    // The number of unchanged quotes after which the main contract's feed, and the index's, counts as stale.
    virtual int GetFutuCodeCount() = 0;
    virtual int GetFutuBasisCount() = 0;
    virtual bool GetFutuCheckHQInfo() = 0;

    // Each statistic under its own name.
    virtual int GetUpdateBizBalanceTime() { return GetStatisticTime(TStatistic::UpdateBizBalance); }
    virtual void SetUpdateBizBalanceTime(int MSecs) { SetStatisticTime(TStatistic::UpdateBizBalance, MSecs); }
    virtual int GetUpdateAmountTime() { return GetStatisticTime(TStatistic::UpdateAmount); }
    virtual void SetUpdateAmountTime(int MSecs) { SetStatisticTime(TStatistic::UpdateAmount, MSecs); }
    virtual int GetUpdateBusinessInfoTime() { return GetStatisticTime(TStatistic::UpdateBusinessInfo); }
    virtual void SetUpdateBusinessInfoTime(int MSecs) {
        SetStatisticTime(TStatistic::UpdateBusinessInfo, MSecs);
    }
    virtual int GetDoEntrustUpdateTime() { return GetStatisticTime(TStatistic::DoEntrustUpdate); }
    virtual void SetDoEntrustUpdateTime(int MSecs) { SetStatisticTime(TStatistic::DoEntrustUpdate, MSecs); }
    virtual int GetDoUpdateTime() { return GetStatisticTime(TStatistic::DoUpdate); }
    virtual void SetDoUpdateTime(int MSecs) { SetStatisticTime(TStatistic::DoUpdate, MSecs); }
    virtual int GetHoldNotifyTime() { return GetStatisticTime(TStatistic::HoldNotify); }
    virtual void SetHoldNotifyTime(int MSecs) { SetStatisticTime(TStatistic::HoldNotify, MSecs); }
    virtual int GetUpdateBizBalanceCount() { return GetStatisticCount(TStatistic::UpdateBizBalance); }
    virtual void SetUpdateBizBalanceCount(int Count) { SetStatisticCount(TStatistic::UpdateBizBalance, Count); }
    virtual int GetUpdateAmountCount() { return GetStatisticCount(TStatistic::UpdateAmount); }
    virtual void SetUpdateAmountCount(int Count) { SetStatisticCount(TStatistic::UpdateAmount, Count); }
    virtual int GetUpdateBusinessInfoCount() { return GetStatisticCount(TStatistic::UpdateBusinessInfo); }
    virtual void SetUpdateBusinessInfoCount(int Count) {
        SetStatisticCount(TStatistic::UpdateBusinessInfo, Count);
    }
    virtual int GetDoEntrustUpdateCount() { return GetStatisticCount(TStatistic::DoEntrustUpdate); }
    virtual void SetDoEntrustUpdateCount(int Count) { SetStatisticCount(TStatistic::DoEntrustUpdate, Count); }
    virtual int GetDoUpdateCount() { return GetStatisticCount(TStatistic::DoUpdate); }
    virtual void SetDoUpdateCount(int Count) { SetStatisticCount(TStatistic::DoUpdate, Count); }
    virtual int GetHoldNotifyCount() { return GetStatisticCount(TStatistic::HoldNotify); }
    virtual void SetHoldNotifyCount(int Count) { SetStatisticCount(TStatistic::HoldNotify, Count); }
    virtual int GetFindHoldCount() { return GetStatisticCount(TStatistic::FindHold); }
    virtual void SetFindHoldCount(int Count) { SetStatisticCount(TStatistic::FindHold, Count); }
    virtual int GetFindHoldTime() { return GetStatisticTime(TStatistic::FindHold); }
    virtual void SetFindHoldTime(int MSecs) { SetStatisticTime(TStatistic::FindHold, MSecs); }
    virtual int GetFindEntrustCount() { return GetStatisticCount(TStatistic::FindEntrust); }
    virtual void SetFindEntrustCount(int Count) { SetStatisticCount(TStatistic::FindEntrust, Count); }
    virtual int GetFindEntrustTime() { return GetStatisticTime(TStatistic::FindEntrust); }
    virtual void SetFindEntrustTime(int MSecs) { SetStatisticTime(TStatistic::FindEntrust, MSecs); }
    virtual int GetGetEntrustFeeCount() { return GetStatisticCount(TStatistic::GetEntrustFee); }
    virtual void SetGetEntrustFeeCount(int Count) { SetStatisticCount(TStatistic::GetEntrustFee, Count); }
    virtual int GetGetEntrustFeeTime() { return GetStatisticTime(TStatistic::GetEntrustFee); }
    virtual void SetGetEntrustFeeTime(int MSecs) { SetStatisticTime(TStatistic::GetEntrustFee, MSecs); }
    virtual int GetGetLevelBalanceCount() { return GetStatisticCount(TStatistic::GetLevelBalance); }
    virtual void SetGetLevelBalanceCount(int Count) { SetStatisticCount(TStatistic::GetLevelBalance, Count); }
    virtual int GetGetLevelBalanceTime() { return GetStatisticTime(TStatistic::GetLevelBalance); }
    virtual void SetGetLevelBalanceTime(int MSecs) { SetStatisticTime(TStatistic::GetLevelBalance, MSecs); }
    // Resets the statistics, the book's too.
    virtual void InitHoldBasketList() = 0;

    // Reads the stock account's fee table.
    virtual void LoadAccountInfo() = 0;
    // The fee of a stock deal; 0 when the table has no entry.
    virtual Currency GetEntrustFee(TBuySell Direction, std::string_view Market, std::string_view StockType,
                                   Currency Balance, Currency Amount) = 0;
    virtual void CheckHoldTradeFinished(IHoldBasket* HoldBasket, TArbSide Direct,
                                        IBasisArbInfoItem* ArbInfo) = 0;
    virtual bool GetOpenAmountSSWR() = 0;
    virtual void SetOpenAmountSSWR(bool Value) = 0;
    // To be called after the other parameters have been changed.
    virtual void InitParams() = 0;
    // A basket list in a document that belongs to no file.
    virtual Ref<IBasketList> GetXMLBasketList() = 0;
    virtual bool GetFutuLevelMsgOut() = 0;
    virtual void SetFutuLevelMsgOut(bool Value) = 0;

    // The warnings for an opening futures order; empty when there are none.
    virtual std::string CheckFutuBail(std::string_view Code, int Amount, const TPriceLevelRec& Prices) = 0;
    virtual bool GetQuoteOK(TArbSide Direct) = 0;
    virtual void SetQuoteOK(TArbSide Direct, bool Value) = 0;
    // Whether the direction's quotes are fit to order on. Never throws.
    virtual bool CheckQuote(TArbSide Direct, bool CheckConnection) = 0;
    virtual void CheckQuoteBoth() = 0;
    virtual Currency GetImpactExceptPoint() = 0;
    virtual bool GetFutuLogExcept() = 0;
    virtual Ref<IBasisAutoTradeFrm> GetAutoTradeFrm() = 0;
    virtual void SetAutoTradeFrm(Ref<IBasisAutoTradeFrm> Form) = 0;
    // The live basket's suspended members at their previous close, in index points.
    virtual Currency CalBasketMarketValue(TArbSide Direct) = 0;
    virtual void OnETFEntrustReply(std::string_view HoldBasketName, std::string_view ETFCode,
                                   std::string_view EntrustNo, std::string_view ArbNo) = 0;
    // Subscribes the quotes of the template's ETFs.
    virtual void InitTemplateETFInfo(IBasisTradeModeItem* Mode) = 0;
    // Rebuilds the live baskets from the stored baskets of their names.
    virtual void UpdateBasketItems() = 0;

    // The statistics as one table.
    virtual int GetStatisticTime(TStatistic Work) = 0;
    virtual void SetStatisticTime(TStatistic Work, int MSecs) = 0;
    virtual int GetStatisticCount(TStatistic Work) = 0;
    virtual void SetStatisticCount(TStatistic Work, int Count) = 0;
    // One more run. Unlike a get and a set, it loses no run of another thread.
    virtual void AddStatistic(TStatistic Work, int MSecs) = 0;
};

// The line is lost while the host offers no business log.
inline void WriteBizLog(IBasisControllor& Controllor, std::string_view Text, TLogLevel Level,
                        bool Show = true) {
    if (const auto Log = Controllor.GetBizLog())
        Log->WriteText(Text, Level, Show);
}

// One controller for each pair of a futures account and a stock account.
class IBasisCList : public virtual IInterface {
public:
    static constexpr TGuid IID{"{421DDCCB-1552-4E16-825E-62BF2CB7C157}"};

    // Finds or creates it. Throws when the host has no controller file or no such futures account.
    virtual Ref<IBasisControllor> GetControllor(std::string_view FutureID, std::string_view FundID) = 0;
    // When there is none, one is selected first; empty when that fails. Main thread only, as the selection is.
    virtual Ref<IBasisControllor> GetCurControllor() = 0;
    virtual void SetCurControllor(Ref<IBasisControllor> Controllor) = 0;
    // Pairs the host's current account with its one logged-in partner, or asks the user.
    virtual bool SelectCurControllor() = 0;
    // Ends the controller of the same pair.
    virtual void ReleaseControllor(IBasisControllor* Controllor) = 0;
    virtual std::string GetXMLFileName() = 0;
};

// The library's export. It hands out a counted reference, for Ref::Adopt; null once the library has stopped.
inline constexpr TExport<void(IBasisCList** List)> BasisCListExport{"BasisCList"};

// The window behind ShowCombSet, which the library registers as a dialog.
class ICombSetDialog : public virtual IInterface {
public:
    virtual void ShowCombSet() = 0;
};

} // namespace Vantrel::Basis
