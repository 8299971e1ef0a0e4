// The arithmetic of bonds and of the basis, as plain functions of plain values.
//
// Prices, coupons and accrued interest are per 100 of face value; rates are fractions a year of 365 days. A
// zero divisor or an overflow throws EMathError.
#pragma once

#include "uBondIntf.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Vantrel::Bond {

inline constexpr int DaysPerYear = 365;

// A YYYYMMDD text of the host. A shorter one gives NoDate; a year, month or day that is no number is taken from
// NoDate. Throws EConvertError for an impossible date.
TDateTime StrToDateYMD(std::string_view Text);
// NoDate also for an impossible date.
TDateTime StrToDateOrNone(std::string_view Text);

struct TCouponSchedule {
    TDateTime ValueDate;
    TDateTime Maturity;
    int Frequency = 0;
};

struct TCouponPeriod {
    TDateTime Start;
    TDateTime End;
};

struct TSchedulePlace {
    int PeriodsBefore = 0;
    // Empty before the value date and after the last coupon.
    std::optional<TCouponPeriod> Period;
};

// Coupon dates are counted from the value date, so a 31st comes back after a shorter month.
TSchedulePlace PlaceInSchedule(const TCouponSchedule& Schedule, TDateTime Day);

// First, a coupon date, and the schedule's later dates on or before Last. A schedule that cannot place First
// adds none.
std::vector<TDateTime> CouponDatesFrom(const TCouponSchedule& Schedule, TDateTime First, TDateTime Last);

// What the holder of a bond has yet to receive, per 100 of face value whatever the face value of one bond: the
// coupons, and the redemption of 100 with the last of them.
struct TBondCashFlows {
    double AnnualCoupon = 0;
    int Frequency = 0;
    int RemainCoupons = 0;
    int DaysToNextCoupon = 0;
    int PeriodDays = 0;
    // The next coupon comes with the redemption, and interest until then is simple.
    bool IsFinalPeriod = false;
};

// Before the final period a yield below 1e-7 or above 1 comes out as that bound.
double YieldToMaturity(const TBondCashFlows& Flows, double DirtyPrice);
double ModifiedDuration(const TBondCashFlows& Flows, double DirtyPrice, double Yield);
double Convexity(const TBondCashFlows& Flows, double DirtyPrice, double Yield);

// Buying a bond today and delivering it against a contract.
struct TCarryTrade {
    double DirtyPrice = 0;
    // Futures price times conversion factor, plus the interest accrued at delivery.
    double InvoicePrice = 0;
    // A year's coupon, paid in Frequency parts.
    double AnnualCoupon = 0;
    int Frequency = 0;
    int PeriodDays = 0;
    double HoldingDays = 0;
    // From each coupon that is paid on the way until delivery.
    std::vector<double> DaysAfterCoupons;
};

constexpr double GrossBasis(double CleanPrice, double FuturesPrice, double ConversionFactor) {
    return CleanPrice - FuturesPrice * ConversionFactor;
}

// The trade's annualised return. Each coupon paid on the way earns the same rate until delivery.
double ImpliedRepoRate(const TCarryTrade& Trade);
// The coupon income of the holding period less the cost of financing the bond.
double Carry(const TCarryTrade& Trade, double RepoRate);

// Holding a bond until delivery on money borrowed at the repo rate.
struct TCostOfCarry {
    Currency CleanPrice;
    double AccruedInterest = 0;
    double DeliveryAccruedInterest = 0;
    double ConversionFactor = 0;
    Currency RepoRate;
    double HoldingDays = 0;
    // The coupon of one period, and the days from each one paid on the way until delivery.
    Currency Coupon;
    std::vector<double> DaysAfterCoupons;
};

// The futures price at which the implied repo rate equals the repo rate. Each step is rounded to four decimals.
Currency CostOfCarryPrice(const TCostOfCarry& Holding);

} // namespace Vantrel::Bond
