/*
 * Does the rounding arithmetic of Currency on raw ten-thousandths. Round, RoundTo and MulDiv share
 * DivideToEven, and the operators * and / go through MulDiv.
 */
#include "uCurrency.h"

#include "uFormat.h"
#include "uMath.h"

#include <ostream>

namespace Vantrel {
namespace {

__extension__ using TInt128 = __int128;

template <class T>
T DivideToEven(T Dividend, T Divisor) {
    const auto Magnitude = [](T Value) { return Value < 0 ? -Value : Value; };
    const T Quotient = Dividend / Divisor;
    const T Rest = Magnitude(Dividend % Divisor);
    const T Lack = Magnitude(Divisor) - Rest;
    // Comparing the rest with what is lacking avoids doubling it, which could overflow. 25000 /
    // 10000 is a tie with an even quotient and stays 2; 35000 / 10000 goes from 3 to 4.
    if (Rest < Lack || (Rest == Lack && Quotient % 2 == 0))
        return Quotient;
    return (Dividend < 0) == (Divisor < 0) ? Quotient + 1 : Quotient - 1;
}

bool FitsInt64(TInt128 Value) {
    // INT64_MIN is left out because negating it, or dividing it by -1, would overflow.
    return Value > INT64_MIN && Value <= INT64_MAX;
}

} // namespace

void RaiseOverflow() {
    throw EMathError("Currency overflow");
}

Currency Currency::FromFloat(long double Value) {
    return FromRaw(Vantrel::Round(Value * Scale));
}

std::int64_t Currency::Round() const {
    return DivideToEven(FRaw, Scale);
}

Currency Currency::RoundTo(int Digit) const {
    std::int64_t Step = 1;
    // Digit -2 takes two turns and gives a step of 100, so 1.2345 becomes 1.23. At -4 or below the
    // step stays 1 and the value is unchanged.
    for (int Place = -4; Place < Digit; ++Place)
        Step = CheckedProduct(Step, 10);
    return FromRaw(CheckedProduct(DivideToEven(FRaw, Step), Step));
}

Currency Currency::MulDiv(Currency Factor, Currency Divisor) const {
    if (Divisor == 0)
        throw EMathError("Division by zero");
    // 2.5 * 1.5 is 25000 * 15000 = 375000000; divided by the raw 10000 of a divisor of 1, it gives
    // 37500, or 3.75.
    const TInt128 Exact = TInt128{FRaw} * Factor.FRaw;
    // Nearly every product fits 64 bits, where the division is several times quicker.
    if (FitsInt64(Exact) && FitsInt64(Divisor.FRaw))
        return FromRaw(DivideToEven(static_cast<std::int64_t>(Exact), Divisor.FRaw));
    const auto Result = DivideToEven<TInt128>(Exact, Divisor.FRaw);
    if (!FitsInt64(Result))
        RaiseOverflow();
    return FromRaw(static_cast<std::int64_t>(Result));
}

long double Ratio(Currency A, Currency B) {
    return Divide(static_cast<long double>(A.Raw()), B.Raw());
}

std::ostream& operator<<(std::ostream& Stream, Currency Value) {
    return Stream << CurrToStr(Value);
}

} // namespace Vantrel
