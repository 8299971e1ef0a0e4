// One stock-index futures contract against the index and the live baskets.
//
// The quote thread sets the prices and any thread reads. Prices and flags are single atomic values; the
// parameters are copied under a guard that is held over nothing else.
#pragma once

#include "uBasisControllorIntf.h"
#include "uBasisFormulas.h"
#include "uFutureRecordIntf.h"
#include "uSync.h"

#include <array>
#include <atomic>
#include <optional>
#include <string>

namespace Vantrel::Basis {

// SetIndexPrice, SetFutuPrice and LoadParams store their input and then run Recalc, which judges
// the opportunity. The figures are not kept: a getter works them out from the prices, parameters
// and baskets at the moment of the call, so two getters called in a row can rest on different
// quotes.
class TBasisMonitorItem final : public TInterfacedObject, public virtual IBasisMonitorItem {
public:
    TBasisMonitorItem(Ref<IBasisControllor> Controllor, std::string Code, TContractKind Kind);

    // Index less future, so a future above the index gives a negative basis: 2500 against 2510 is
    // -10. GetOpportunity turns the sign before it compares the premium with OpenBasis.
    Currency GetBasis() override { return HasQuotes() ? GetIndexPrice() - GetFutuPrice() : 0; }
    bool GetWarnBasis() override { return FParams.Get().WarnBasis; }
    std::string GetCode() override { return FCode; }
    // A getter that reads one value from Figures still has the whole set worked out, with both
    // trade costs, once there are quotes.
    Currency GetCapitalCost() override { return Figures().CapitalCost; }
    Currency GetTotalCost() override { return Figures().TotalCost; }
    int GetDaysToExpiry() override;
    Currency GetUpperBound() override { return Figures().UpperBound; }
    Currency GetLowerBound() override { return Figures().LowerBound; }
    Currency GetRequiredCapital() override { return Figures().RequiredCapital; }
    Currency GetArbProfit() override { return Figures().Profit; }
    Currency GetReturnRatio() override { return Figures().ReturnRatio; }
    std::string GetOpportunityText() override;
    TOpportunity GetOpportunity() override;
    Currency GetImpactCost() override { return Figures().ImpactCost; }
    Currency GetTrackingCost() override { return Figures().TrackingCost; }
    Currency GetYieldYearRatio() override { return Figures().YieldYearRatio; }
    Currency GetCombBasis(TArbSide Direct) override;
    Currency GetLevelBasis(TArbSide Direct) override;
    Currency GetTrackBasis(TArbSide Direct) override;
    Currency GetImpactPoint(TArbSide Direct) override;
    bool SetIndexPrice(Currency Price, Currency PreClose) override;
    bool SetFutuPrice(Currency Last, Currency Buy, Currency Sell, Currency PreClose) override;
    Currency GetFutuPrice() override { return FFutuPrice; }
    Currency GetFutuBuyPrice() override { return FFutuBuyPrice; }
    Currency GetFutuSellPrice() override { return FFutuSellPrice; }
    Currency GetIndexPrice() override { return FIndexPrice; }
    int GetMultiplier() override;
    Currency GetMarginRatio() override;
    Ref<IFeeEntry> GetFundFareA() override;
    Currency GetFundRate() override { return FParams.Get().Rates.FundRate; }
    Ref<IFeeEntry> GetFundFareB() override;
    // A is the closing fee here and B the opening one, while GetFundFareA looks up the buying fee
    // and GetFundFareB the selling one.
    Ref<IFutuFeeEntry> GetFutuFareA() override { return FutuFare(TFutuFeeKind::Close); }
    Ref<IFutuFeeEntry> GetFutuFareB() override { return FutuFare(TFutuFeeKind::Open); }
    Currency GetCloseBasis() override { return FParams.Get().CloseBasis; }
    void LoadParams() override;
    Currency GetIndexChange() override { return FIndexChange; }
    Currency GetFutuChange() override { return FFutuChange; }
    // The figures are computed when they are read, so nothing is left to refresh.
    void Refresh() override {}
    int GetVolume() override { return FVolume; }
    void SetVolume(int Volume) override { FVolume = Volume; }
    bool GetQuoteReady() override { return FQuoteReady; }
    void SetQuoteReady(bool Ready) override { FQuoteReady = Ready; }
    bool IsMainContract() override { return FMainContract; }
    void SetMainContract(bool Main) override;
    bool GetDirState(TArbSide Direct) override { return StateOf(Direct).ImpactAbnormal; }
    // Acts on the change from normal to abnormal alone: it stops a running automatic trade form
    // and, if the controller asks for it, has the basket write its quote details. A call with
    // false clears the state, so that the next abnormal impact acts again.
    void StopAutoArb(TArbSide Direct, bool Abnormal) override;

private:
    struct TParams {
        TCostRates Rates;
        bool YearWarning = false;
        // Goes before YearWarning: with both set, GetOpportunity compares the basis and does not
        // look at the yield.
        bool CodeWarning = false;
        bool WarnBasis = false;
        Currency MinYield;
        Currency OpenBasis;
        Currency CloseBasis;
    };

    // Exchanged, so that a change is reported once however many threads see it.
    struct TSideState {
        std::atomic<bool> ImpactAbnormal;
        std::atomic<bool> LevelAbnormal;
        // GetImpactPoint stores it before it calls StopAutoArb, which takes the figure for its
        // message from here.
        TRelaxed<Currency> LastImpactPoint;
    };

    bool HasQuotes() const;
    TArbFigures Figures();
    void Recalc();
    // Empty and 0 differ: 0 is a cost of nothing, while an empty result makes Figures clear the
    // values built on it.
    std::optional<Currency> TradeCost(TArbSide Direct);

    Ref<IBasketExt> LiveBasket(TArbSide Direct) const;
    // 0 stands for no value yet. The differences built on it then become 0 too, instead of a whole
    // index or futures price.
    Currency GetCombPoint(IBasketExt* Basket);
    Currency GetLevelPoint(IBasketExt* Basket);
    TSideState& StateOf(TArbSide Direct) { return FSides[Direct == TArbSide::Open ? 0 : 1]; }
    void SetLevelState(TArbSide Direct, bool Abnormal);

    // Null while the futures logic, its list or the contract cannot be found. GetMultiplier then
    // answers DefaultMultiplier without storing it, so that a later call asks the host again.
    IFutureContract* GetContractInfo() const;
    Ref<IFeeEntry> FundFare(TBuySell Direction, int Market) const;
    Ref<IFutuFeeEntry> FutuFare(TFutuFeeKind Kind) const;

    const Ref<IBasisControllor> FControllor;
    const std::string FCode;
    const TContractKind FKind;
    TGuarded<TParams> FParams;

    TRelaxed<Currency> FIndexPrice;
    TRelaxed<Currency> FIndexChange;
    TRelaxed<Currency> FFutuPrice;
    TRelaxed<Currency> FFutuBuyPrice;
    TRelaxed<Currency> FFutuSellPrice;
    TRelaxed<Currency> FFutuChange;

    // The count of days holds for the server date it was counted on.
    struct TDaysToExpiry {
        TDateTime Day;
        // 0 means not counted yet. It cannot be mistaken for the expiry day, which counts as 1.
        int Days = 0;
    };
    TGuarded<TDaysToExpiry> FDaysToExpiry;

    // Each is 0 until it is known, and then stays.
    TKept<IFutureContract> FContract;
    TRelaxed<int> FMultiplier;
    TRelaxed<Currency> FMarginRatio;

    TRelaxed<int> FVolume;
    TRelaxed<bool> FQuoteReady;
    TRelaxed<bool> FMainContract;
    std::array<TSideState, 2> FSides;
};

} // namespace Vantrel::Basis
