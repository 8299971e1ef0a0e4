/*
 * Works out bond figures from plain inputs, without keeping any state between calls. Date text
 * becomes dates, and a coupon schedule is walked from its value date to place a day or list
 * coupons. Yield, modified duration and convexity share one cash-flow description: a bond in its
 * final period is discounted with simple interest, any other with compound interest per coupon
 * period. The repo rate, carry and forward price functions use simple interest over the holding
 * days.
 */
#include "uBondFormulas.h"

#include "uFormat.h"
#include "uMath.h"

namespace Vantrel::Bond {
namespace {

constexpr std::size_t DateTextLength = 8;

// Above zero, because BisectYield divides the annual coupon by the yield.
constexpr double LowestYield = 1e-7;
constexpr double HighestYield = 1;
constexpr double PriceTolerance = 1e-7;
// Prices and coupons are per 100 of face value, and so is what the bond pays back.
constexpr double Redemption = 100;

// Each part falls back by itself, so "2024xx15" reads as 15 January 2024, while a text under eight
// characters gives 1 January 1900. Characters after the eighth are ignored.
TCalendarDate DatePartsOf(std::string_view Text) {
    constexpr TCalendarDate None{1900, 1, 1};
    if (Text.size() < DateTextLength)
        return None;
    return {StrToIntDef(Text.substr(0, 4), None.Year), StrToIntDef(Text.substr(4, 2), None.Month),
            StrToIntDef(Text.substr(6, 2), None.Day)};
}

double PeriodCoupon(const TBondCashFlows& Flows) {
    return Divide(Flows.AnnualCoupon, Flows.Frequency);
}

double FinalPayment(const TBondCashFlows& Flows) {
    return Redemption + PeriodCoupon(Flows);
}

double YearsToNextCoupon(const TBondCashFlows& Flows) {
    return Divide(Flows.DaysToNextCoupon, DaysPerYear);
}

double PeriodsToNextCoupon(const TBondCashFlows& Flows) {
    // Without this check WeightedPresentValue would skip its loop and still count a final payment
    // for a bond that has none left.
    if (Flows.RemainCoupons < 1)
        throw EMathError("The bond has no coupon left");
    return Divide(Flows.DaysToNextCoupon, Flows.PeriodDays);
}

// The sum of each payment's present value times Weight(its time in periods).
template <class TWeight>
double WeightedPresentValue(const TBondCashFlows& Flows, double Growth, TWeight Weight) {
    const double Coupon = PeriodCoupon(Flows);
    const double PeriodDiscount = Divide(1, Growth);
    double Periods = PeriodsToNextCoupon(Flows);
    double Discount = Power(Growth, -Periods);
    double Sum = 0;
    // Stops one short of the last coupon, which is paid together with the redemption below. With
    // 91 of 182 days to go and three coupons left, the payments fall at 0.5, 1.5 and 2.5 periods.
    for (int Paid = 1; Paid < Flows.RemainCoupons; ++Paid) {
        Sum += Coupon * Discount * Weight(Periods);
        Discount *= PeriodDiscount;
        Periods += 1;
    }
    return Finite(Sum + FinalPayment(Flows) * Discount * Weight(Periods));
}

// Halves the range of yields until one reprices the bond, or the range can shrink no further.
double BisectYield(const TBondCashFlows& Flows, double DirtyPrice) {
    const double Coupon = PeriodCoupon(Flows);
    const double FirstPeriod = PeriodsToNextCoupon(Flows);
    const double YearsPerPeriod = Divide(1, Flows.Frequency);
    const auto PresentValue = [&](double Yield) {
        const double LogGrowth = std::log(1 + Yield * YearsPerPeriod);
        // The coupons are summed in closed form, as a perpetuity less the part after maturity, so
        // each trial yield costs the same however long the bond runs. With an annual coupon of 3 a
        // full period away and a yield of 0.03, the perpetuity is 100, the value at the next
        // coupon 103, and today's 103 / 1.03 = 100.
        const double Perpetuity = Flows.AnnualCoupon / Yield;
        const double AtNextCoupon =
            std::exp((1 - Flows.RemainCoupons) * LogGrowth) * (Redemption - Perpetuity) + Coupon + Perpetuity;
        return Finite(std::exp(-FirstPeriod * LogGrowth) * AtNextCoupon);
    };

    double Low = LowestYield;
    double High = HighestYield;
    // Ends at the latest when no double lies between the bounds. A price out of reach of the range
    // therefore yields a value at or next to one of its ends, not an error.
    for (double Middle = (Low + High) / 2; Low < Middle && Middle < High; Middle = (Low + High) / 2) {
        const double Excess = PresentValue(Middle) - DirtyPrice;
        if (std::abs(Excess) < PriceTolerance)
            return Middle;
        (Excess > 0 ? Low : High) = Middle;
    }
    return Low;
}

} // namespace

TDateTime StrToDateYMD(std::string_view Text) {
    const auto [Year, Month, Day] = DatePartsOf(Text);
    return EncodeDate(Year, Month, Day);
}

TDateTime StrToDateOrNone(std::string_view Text) {
    const auto [Year, Month, Day] = DatePartsOf(Text);
    return TryEncodeDate(Year, Month, Day).value_or(NoDate);
}

TSchedulePlace PlaceInSchedule(const TCouponSchedule& Schedule, TDateTime Day) {
    const int Step = static_cast<int>(Divide(MonthsPerYear, Schedule.Frequency));
    TSchedulePlace Place;
    if (Step <= 0 || Day < Schedule.ValueDate)
        return Place;

    for (TDateTime Start = Schedule.ValueDate;; ++Place.PeriodsBefore) {
        // Counted from the value date, not from the previous end, so that a day shortened by a
        // short month does not carry over into later periods.
        const TDateTime End = Schedule.ValueDate.AddMonths((Place.PeriodsBefore + 1) * Step);
        if (End > Schedule.Maturity)
            return Place;
        // A coupon date opens the next period: with a value date of 15 January and two coupons a
        // year, 15 July has one period before it.
        if (Day < End)
            return {Place.PeriodsBefore, TCouponPeriod{Start, End}};
        Start = End;
    }
}

std::vector<TDateTime> CouponDatesFrom(const TCouponSchedule& Schedule, TDateTime First, TDateTime Last) {
    std::vector<TDateTime> Dates{First};
    // A frequency of 0 would divide by zero below, and one above 12 would make the step 0 months.
    if (Schedule.Frequency <= 0 || Schedule.Frequency > MonthsPerYear)
        return Dates;
    const int Step = MonthsPerYear / Schedule.Frequency;
    const TSchedulePlace Place = PlaceInSchedule(Schedule, First);
    if (!Place.Period)
        return Dates;
    // Starts at the end of the period that holds First, so no coupon date repeats First, even when
    // First is one itself.
    for (int Index = Place.PeriodsBefore + 1;; ++Index) {
        const TDateTime Date = Schedule.ValueDate.AddMonths(Index * Step);
        if (Date > Last || Date > Schedule.Maturity)
            return Dates;
        Dates.push_back(Date);
    }
}

double YieldToMaturity(const TBondCashFlows& Flows, double DirtyPrice) {
    if (Flows.IsFinalPeriod)
        return Divide(FinalPayment(Flows) - DirtyPrice, DirtyPrice * YearsToNextCoupon(Flows));
    return BisectYield(Flows, DirtyPrice);
}

double ModifiedDuration(const TBondCashFlows& Flows, double DirtyPrice, double Yield) {
    if (Flows.IsFinalPeriod) {
        const double Years = YearsToNextCoupon(Flows);
        const double Growth = 1 + Yield * Years;
        return Divide(FinalPayment(Flows) * Years, Growth * Growth * DirtyPrice);
    }
    const double Growth = 1 + Divide(Yield, Flows.Frequency);
    const double Sum = WeightedPresentValue(Flows, Growth, [](double Periods) { return Periods; });
    return Divide(Sum, Growth * Flows.Frequency * DirtyPrice);
}

double Convexity(const TBondCashFlows& Flows, double DirtyPrice, double Yield) {
    if (Flows.IsFinalPeriod) {
        const double Years = YearsToNextCoupon(Flows);
        const double Growth = 1 + Yield * Years;
        return Divide(2 * FinalPayment(Flows) * Years * Years, Growth * Growth * Growth * DirtyPrice);
    }
    const double Growth = 1 + Divide(Yield, Flows.Frequency);
    const double Sum =
        WeightedPresentValue(Flows, Growth, [](double Periods) { return Periods * (Periods + 1); });
    return Divide(Sum, Growth * Growth * Flows.Frequency * Flows.Frequency * DirtyPrice);
}

double ImpliedRepoRate(const TCarryTrade& Trade) {
    // Without a coupon on the way the rate needs no coupon, nor a frequency to split it by.
    const auto& Coupons = Trade.DaysAfterCoupons;
    const double Coupon = Coupons.empty() ? 0 : Divide(Trade.AnnualCoupon, Trade.Frequency);
    double CouponDays = 0;
    for (const double Days : Coupons)
        CouponDays += Days;
    const double Profit = Trade.InvoicePrice + Coupon * static_cast<double>(Coupons.size()) - Trade.DirtyPrice;
    const double MoneyDays = Trade.DirtyPrice * Trade.HoldingDays - Coupon * CouponDays;
    return Divide(DaysPerYear * Profit, MoneyDays);
}

double Carry(const TCarryTrade& Trade, double RepoRate) {
    const double Income =
        Divide(Divide(Trade.AnnualCoupon, Trade.Frequency) * Trade.HoldingDays, Trade.PeriodDays);
    return Finite(Income - Trade.DirtyPrice * RepoRate * Trade.HoldingDays / DaysPerYear);
}

Currency CostOfCarryPrice(const TCostOfCarry& Holding) {
    const auto WithInterest = [&](Currency Amount, double Days) {
        return Amount.ToFloat() * (1 + Holding.RepoRate.ToFloat() * Days / DaysPerYear);
    };
    const Currency Dirty = Currency::FromFloat(Holding.CleanPrice.ToFloat() + Holding.AccruedInterest);
    const Currency Forward =
        Currency::FromFloat(WithInterest(Dirty, Holding.HoldingDays) - Holding.DeliveryAccruedInterest);
    Currency LessCoupons = Forward;
    for (const double Days : Holding.DaysAfterCoupons)
        LessCoupons = Currency::FromFloat(LessCoupons.ToFloat() - WithInterest(Holding.Coupon, Days));
    return Currency::FromFloat(Divide(LessCoupons.ToFloat(), Holding.ConversionFactor));
}

} // namespace Vantrel::Bond
