// The arithmetic of a bond with fixed coupons, kept apart from the library's so that each checks the other.
// Amounts are per 100 of face value and rates are fractions a year. A day lies within the bond's life.
#pragma once

#include "uDateTime.h"

namespace Vantrel::Sim {

struct TBondTerms {
    TDateTime ValueDate;
    int Years = 0;
    double Coupon = 0; // a year's: 2.85
    int Frequency = 1;

    TDateTime Maturity() const { return ValueDate.AddMonths(MonthsPerYear * Years); }
};

struct TCouponPeriod {
    TDateTime Start;
    TDateTime End;
    int CouponsLeft = 0; // with the one at End
};

struct TValuation {
    double Accrued = 0;
    double Dirty = 0;
    double Duration = 0; // modified
    double Convexity = 0;

    double Clean() const { return Dirty - Accrued; }
    double PointValue() const { return Duration * Dirty / 10'000; }
};

TCouponPeriod CouponPeriod(const TBondTerms& Bond, TDateTime Day);
// Actual days over the actual days of the coupon period.
double AccruedInterest(const TBondTerms& Bond, TDateTime Day);
TValuation ValueAtYield(const TBondTerms& Bond, TDateTime Day, double Yield);

// The exchange's factor against its notional 3 % bond, to four decimals.
double ConversionFactor(const TBondTerms& Bond, TDateTime DeliveryMonth);

// The clean price at delivery for which buying on the day earns the rate; and the rate that a price earns.
// Coupons paid on the way earn the same rate.
double ForwardPrice(const TBondTerms& Bond, TDateTime Day, double Dirty, TDateTime Delivery, double Rate);
double ImpliedRate(const TBondTerms& Bond, TDateTime Day, double Dirty, TDateTime Delivery, double Forward);

} // namespace Vantrel::Sim
