// One contract paired with one bond. The timer-callback thread writes the parameters, the quote thread the
// figures, and windows read both, so every field is shared on its own.
#pragma once

#include "uBondMonitorIntf.h"
#include "uSync.h"

#include <optional>
#include <vector>

namespace Vantrel::Bond {

class TVantrelMonitorItem : public TInterfacedObject, public virtual IVantrelMonitorItem {
public:
    TVantrelMonitorItem(Ref<IBondFutuItem> FutuItem, Ref<IBondItem> BondItem)
        : FFutuItem(std::move(FutuItem)), FBondItem(std::move(BondItem)) {}

    Ref<IBondFutuItem> GetFutuItem() override { return FFutuItem.Get(); }
    void SetFutuItem(Ref<IBondFutuItem> Value) override { FFutuItem.Set(std::move(Value)); }
    Ref<IBondItem> GetBondItem() override { return FBondItem.Get(); }
    void SetBondItem(Ref<IBondItem> Value) override { FBondItem.Set(std::move(Value)); }
    double GetConversionFactor() override { return FConversionFactor.Get(); }
    void SetConversionFactor(double Value) override { FConversionFactor.Set(Value); }
    double GetGrossBasis() override { return FGrossBasis.Get(); }
    void SetGrossBasis(double Value) override { FGrossBasis.Set(Value); }
    double GetImpliedRepoRate() override { return FImpliedRepoRate.Get(); }
    void SetImpliedRepoRate(double Value) override {
        FImpliedRepoRate.Set(Value);
        FRateIsCurrent.Set(true);
    }
    double GetAccruedInterest() override { return FAccruedInterest.Get(); }
    void SetAccruedInterest(double Value) override { FAccruedInterest.Set(Value); }
    double GetDeliveryAccruedInterest() override { return FDeliveryAccruedInterest.Get(); }
    void SetDeliveryAccruedInterest(double Value) override { FDeliveryAccruedInterest.Set(Value); }
    TDateTime GetTradeDate() override { return FTradeDate.Get(); }
    void SetTradeDate(TDateTime Value) override { FTradeDate.Set(Value); }
    TDateTime GetCouponDate() override { return FCouponDate.Get(); }
    void SetCouponDate(TDateTime Value) override { FCouponDate.Set(Value); }
    int GetCouponFrequency() override { return FCouponFrequency.Get(); }
    void SetCouponFrequency(int Value) override { FCouponFrequency.Set(Value); }
    int GetPeriodDays() override { return FPeriodDays.Get(); }
    void SetPeriodDays(int Value) override { FPeriodDays.Set(Value); }
    double GetCarry() override { return FCarry.Get(); }
    void SetCarry(double Value) override { FCarry.Set(Value); }
    double GetNetBasis() override { return FNetBasis.Get(); }
    void SetNetBasis(double Value) override { FNetBasis.Set(Value); }

    void SetCalcParams(IAnsItem724019& Row) override;

    // Places the trade date in the bond's coupon schedule. Outside the schedule the period stays as it was.
    static void CalcBondItemParam(IBondItem& Bond, TDateTime TradeDate);

    // CouponsBeforeDelivery of this pair, walked again only when its dates change, so that a quote does
    // not walk the schedule. Under the monitor's calculation lock.
    const std::vector<TDateTime>& CachedCoupons();
    // Whether the implied repo rate was worked out since the parameters last arrived. Until a quote follows
    // them it is the figure of before, or the 0 of a pair that has had none.
    bool HasCurrentRate() { return FRateIsCurrent.Get(); }
    // Set when the server's date moves past that of the parameters, cleared when the next row is applied in
    // full: until then the parameters are of a trade date that has gone, and give no figures.
    bool HasOutdatedParams() { return FParamsOutdated.Get(); }
    void MarkParamsOutdated() { FParamsOutdated.Set(true); }

private:
    void ReadParams(IAnsItem724019& Row, IBondItem& Bond);

    TGuarded<Ref<IBondFutuItem>> FFutuItem;
    TGuarded<Ref<IBondItem>> FBondItem;
    TRelaxed<double> FConversionFactor;
    TRelaxed<double> FGrossBasis;
    TRelaxed<double> FImpliedRepoRate;
    TRelaxed<bool> FRateIsCurrent;
    TRelaxed<bool> FParamsOutdated;
    TRelaxed<double> FAccruedInterest;
    TRelaxed<double> FDeliveryAccruedInterest;
    TRelaxed<TDateTime> FTradeDate;
    TRelaxed<TDateTime> FCouponDate;
    TRelaxed<int> FCouponFrequency;
    TRelaxed<int> FPeriodDays;
    TRelaxed<double> FCarry;
    TRelaxed<double> FNetBasis;
    // For the coupon date and the trade date that they follow from.
    std::optional<std::pair<TDateTime, TDateTime>> FCouponsFrom;
    std::vector<TDateTime> FCoupons;
};

// The debug line for a reply, or a row of it, that could not be used.
void LogCalcParamsFailure(std::string_view Reason);

} // namespace Vantrel::Bond
