// The index-futures basis monitor and its contracts. Quotes change them on the host's quote thread; any thread
// may read them under any lock. Each figure is whole, but two read in a row may belong to different quotes.
#pragma once

#include "uCodes.h"
#include "uCurrency.h"
#include "uFeeIntf.h"
#include "uInterfaces.h"
#include "uText.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Vantrel::Basis {

inline constexpr std::string_view SpotIndexCode = "1B0300";

// Money per index point of a contract for which the host gives no figure.
inline constexpr int DefaultMultiplier = 300;

enum class TContractKind : std::uint8_t {
    CurrentMonth = 0,
    NextMonth = 1,
    FirstQuarter = 2,
    SecondQuarter = 3
};

enum class TOpportunity : std::uint8_t { None = 0, Forward = 1, Reverse = 2, AboveOpenBasis = 3 };

// The level basis of a direction whose order books give none: one at which nobody would trade.
constexpr Currency NoLevelBasis(TArbSide Direct) {
    return Direct == TArbSide::Open ? -9999999 : 9999999;
}

// One contract against the index and the live baskets. Figures are in index points unless stated, and 0 until
// both the index and the contract have been quoted.
class IBasisMonitorItem : public virtual IInterface {
public:
    static constexpr TGuid IID{"{932B1B9D-D225-46BD-8072-84A76B453458}"};

    // Index less futures.
    virtual Currency GetBasis() = 0;
    virtual bool GetWarnBasis() = 0;
    virtual std::string GetCode() = 0;
    virtual Currency GetCapitalCost() = 0;
    virtual Currency GetTotalCost() = 0;
    // Counts today.
    virtual int GetDaysToExpiry() = 0;
    virtual Currency GetUpperBound() = 0;
    virtual Currency GetLowerBound() = 0;
    // Money.
    virtual Currency GetRequiredCapital() = 0;
    virtual Currency GetArbProfit() = 0;
    // Percent.
    virtual Currency GetReturnRatio() = 0;
    // Of the opportunity at the last quote.
    virtual std::string GetOpportunityText() = 0;
    virtual TOpportunity GetOpportunity() = 0;
    virtual Currency GetImpactCost() = 0;
    virtual Currency GetTrackingCost() = 0;
    // Percent.
    virtual Currency GetYieldYearRatio() = 0;
    // Futures less the live basket, at last prices.
    virtual Currency GetCombBasis(TArbSide Direct) = 0;
    // The same at the prices that the order books would give, or NoLevelBasis.
    virtual Currency GetLevelBasis(TArbSide Direct) = 0;
    // The live basket less the index.
    virtual Currency GetTrackBasis(TArbSide Direct) = 0;
    // What trading the basket through the books costs. On the main contract an abnormal one runs StopAutoArb.
    virtual Currency GetImpactPoint(TArbSide Direct) = 0;
    // Both answer whether a price changed.
    virtual bool SetIndexPrice(Currency Price, Currency PreClose) = 0;
    virtual bool SetFutuPrice(Currency Last, Currency Buy, Currency Sell, Currency PreClose) = 0;
    virtual Currency GetFutuPrice() = 0;
    virtual Currency GetFutuBuyPrice() = 0;
    virtual Currency GetFutuSellPrice() = 0;
    virtual Currency GetIndexPrice() = 0;
    virtual int GetMultiplier() = 0;
    virtual Currency GetMarginRatio() = 0;
    virtual Ref<IFeeEntry> GetFundFareA() = 0;
    // A fraction per year.
    virtual Currency GetFundRate() = 0;
    virtual Ref<IFeeEntry> GetFundFareB() = 0;
    // The contract's closing and opening fee.
    virtual Ref<IFutuFeeEntry> GetFutuFareA() = 0;
    virtual Ref<IFutuFeeEntry> GetFutuFareB() = 0;
    virtual Currency GetCloseBasis() = 0;
    virtual void LoadParams() = 0;
    // Percent against the previous close.
    virtual Currency GetIndexChange() = 0;
    virtual Currency GetFutuChange() = 0;
    virtual void Refresh() = 0;
    virtual int GetVolume() = 0;
    virtual void SetVolume(int Volume) = 0;
    virtual bool GetQuoteReady() = 0;
    virtual void SetQuoteReady(bool Ready) = 0;
    virtual bool IsMainContract() = 0;
    virtual void SetMainContract(bool Main) = 0;
    // Whether the direction's impact is abnormal.
    virtual bool GetDirState(TArbSide Direct) = 0;
    // Records that state. Turning abnormal stops the automatic-trading form, so hold no lock for that.
    virtual void StopAutoArb(TArbSide Direct, bool Abnormal) = 0;
};

// Also answers for IEnumerable and IChangeNotify. A quote notice names the contract whose prices changed, or
// the monitor when the index did.
class IBasisMonitor : public virtual IInterface {
public:
    static constexpr TGuid IID{"{B7885921-FC88-4250-8041-DD55370F8DAB}"};

    virtual int GetCount() = 0;
    // Empty when there is none.
    virtual Ref<IBasisMonitorItem> GetItem(int Index) = 0;
    virtual Ref<IBasisMonitorItem> FindItem(std::string_view Code) = 0;
    // Replaces the list's content and answers its length; 0 without a list.
    virtual int GetCodes(TStrings* Codes) = 0;
    virtual void LoadParams() = 0;
    virtual void RefreshItems() = 0;
    virtual TConnState GetQuoteConnState(TMarketClass Market) = 0;
    virtual std::uint16_t GetMainQuoteSeconds() = 0;
    virtual void SetMainQuoteSeconds(std::uint16_t Seconds) = 0;
    // Kept for the host's windows.
    virtual std::uint16_t GetHostWord() = 0;
    virtual void SetHostWord(std::uint16_t Word) = 0;
    virtual bool IsFutuFeedStale() = 0;
    virtual bool IsIndexFeedStale() = 0;
    // Milliseconds from the feed's last change to its latest stale verdict.
    virtual int GetFutuStaleTime() = 0;
    virtual int GetIndexStaleTime() = 0;
    // Empty until a contract has shown a real order book.
    virtual std::string GetMainCode() = 0;
    virtual std::string GetIndexStaleText() = 0;
    virtual bool GetInTrading() = 0;
    virtual void SetInTrading(bool InTrading) = 0;
    virtual bool GetCallAuctionMsg() = 0;
    virtual void NotifyCallAuction(bool InAuction) = 0;
    // GetTickCountEx at the last quote; 0 before the first.
    virtual std::uint32_t GetFutuQuoteTick() = 0;
    virtual std::uint32_t GetIndexQuoteTick() = 0;

    // For the owner, which holds no lock for either. Start loads the parameters and lets the quotes flow;
    // ShutDown ends them and waits for one under way. The figures stay readable.
    virtual void Start() = 0;
    virtual void ShutDown() = 0;
};

} // namespace Vantrel::Basis
