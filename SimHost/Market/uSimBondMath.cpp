/*
 * CouponPeriod finds the coupon period around a day, and the other calculations build on it.
 * ValueAtYield discounts the remaining payments, ConversionFactor does so at the notional rate in
 * whole months, and ForwardPrice finances a purchase up to delivery. ImpliedRate inverts
 * ForwardPrice by calling it twice.
 */
#include "uSimBondMath.h"

#include "uMath.h"
#include "uSimCalendar.h"

namespace Vantrel::Sim {
namespace {

constexpr double FaceValue = 100;
constexpr double NotionalRate = 0.03;

// Days of the month are ignored: 31 January to 1 February counts as one month.
int MonthsBetween(TDateTime From, TDateTime To) {
    const TCalendarDate A = From.Decode();
    const TCalendarDate B = To.Decode();
    return (B.Year - A.Year) * MonthsPerYear + B.Month - A.Month;
}

} // namespace

TCouponPeriod CouponPeriod(const TBondTerms& Bond, TDateTime Day) {
    const int Months = MonthsPerYear / Bond.Frequency;
    int Paid = MonthsBetween(Bond.ValueDate, Day) / Months;
    // The month count is one too high while the coupon day is still ahead. A half-yearly bond from
    // 20 March 2021 gives 18 / 6 = 3 on 10 September 2022, but that coupon falls on the 20th, so 2
    // are paid. On the coupon day itself the new period has begun.
    if (Bond.ValueDate.AddMonths(Paid * Months) > Day)
        --Paid;
    return {Bond.ValueDate.AddMonths(Paid * Months), Bond.ValueDate.AddMonths((Paid + 1) * Months),
            Bond.Years * Bond.Frequency - Paid};
}

double AccruedInterest(const TBondTerms& Bond, TDateTime Day) {
    const TCouponPeriod Period = CouponPeriod(Bond, Day);
    return Bond.Coupon / Bond.Frequency * (Day - Period.Start) / (Period.End - Period.Start);
}

TValuation ValueAtYield(const TBondTerms& Bond, TDateTime Day, double Yield) {
    const TCouponPeriod Period = CouponPeriod(Bond, Day);
    const double Growth = 1 + Yield / Bond.Frequency;
    double Periods = (Period.End - Day) / (Period.End - Period.Start);
    // The first exponent is the unexpired part of the current period; each later payment is one
    // whole period further on.
    double Discount = Power(Growth, -Periods);

    TValuation Result{.Accrued = AccruedInterest(Bond, Day)};
    for (int Left = Period.CouponsLeft; Left > 0; --Left, ++Periods, Discount /= Growth) {
        const double Present = (Bond.Coupon / Bond.Frequency + (Left == 1 ? FaceValue : 0)) * Discount;
        Result.Dirty += Present;
        Result.Duration += Present * Periods;
        Result.Convexity += Present * Periods * (Periods + 1);
    }
    // One factor turns periods into years and the other makes the duration modified; convexity
    // needs both twice. A last payment of 103 one year away at 3 % is worth 100, with duration 1 /
    // 1.03 = 0.971.
    const double PerYear = Growth * Bond.Frequency;
    Result.Duration = Divide(Result.Duration, Result.Dirty * PerYear);
    Result.Convexity = Divide(Result.Convexity, Result.Dirty * PerYear * PerYear);
    return Result;
}

double ConversionFactor(const TBondTerms& Bond, TDateTime DeliveryMonth) {
    // The exchange counts whole months, and takes a coupon in the delivery month as paid.
    const TCouponPeriod Period = CouponPeriod(Bond, MonthStart(DeliveryMonth).AddMonths(1).AddDays(-1));
    const double Coupon = Bond.Coupon / FaceValue;
    const double PerPeriod = Coupon / Bond.Frequency;
    const double Growth = 1 + NotionalRate / Bond.Frequency;
    const double ToCoupon = MonthsBetween(DeliveryMonth, Period.End) * Bond.Frequency / 12.0;
    // This is the value at the next coupon per 1 of face: that coupon, then the later ones and the
    // principal.
    const double AtCoupon =
        PerPeriod + Coupon / NotionalRate + (1 - Coupon / NotionalRate) / Power(Growth, Period.CouponsLeft - 1);
    // Discounts to the delivery month and takes off accrued interest. A yearly 3 % coupon due in
    // six months gives 1.03 / 1.03^0.5 - 0.015 = 0.9999.
    return RoundTo(AtCoupon / Power(Growth, ToCoupon) - PerPeriod * (1 - ToCoupon), -4);
}

double ForwardPrice(const TBondTerms& Bond, TDateTime Day, double Dirty, TDateTime Delivery, double Rate) {
    const auto Grown = [&](double Amount, TDateTime From) {
        return Amount * (1 + Rate * (Delivery - From) / DaysPerYear);
    };
    double Forward = Grown(Dirty, Day) - AccruedInterest(Bond, Delivery);
    // A coupon on the delivery day is deducted too, which fits the accrued interest of 0 on that
    // day. Starting from a coupon day, CouponPeriod ends at the next one, so the loop advances.
    for (TDateTime Paid = CouponPeriod(Bond, Day).End; Paid <= Delivery; Paid = CouponPeriod(Bond, Paid).End)
        Forward -= Grown(Bond.Coupon / Bond.Frequency, Paid);
    return Forward;
}

// The forward price is linear in the rate.
double ImpliedRate(const TBondTerms& Bond, TDateTime Day, double Dirty, TDateTime Delivery, double Forward) {
    const double AtZero = ForwardPrice(Bond, Day, Dirty, Delivery, 0);
    // With forwards of 99 at rate 0 and 119 at rate 1, a price of 99.4 earns 0.4 / 20 = 0.02.
    return Divide(Forward - AtZero, ForwardPrice(Bond, Day, Dirty, Delivery, 1) - AtZero);
}

} // namespace Vantrel::Sim
