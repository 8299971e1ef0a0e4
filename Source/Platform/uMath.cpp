/*
 * Rounds to integers through the one range check in Round, and to decimal places by scaling.
 */
#include "uMath.h"

namespace Vantrel {

std::int64_t Round(long double Value) {
    constexpr auto Limit = static_cast<long double>(INT64_MAX);
    // Negated so that NaN, which fails both comparisons, throws too.
    if (!(Value >= -Limit && Value <= Limit))
        throw EMathError("Invalid floating point operation");
    return std::llrint(Value);
}

std::int64_t Trunc(long double Value) {
    return Round(std::trunc(Value));
}

std::int64_t Floor(long double Value) {
    return Round(std::floor(Value));
}

std::int64_t Ceil(long double Value) {
    return Round(std::ceil(Value));
}

double RoundTo(double Value, int Digit) {
    // Digit -2 gives 100, so 1.237 becomes 123.7, 124, then 1.24.
    const double Factor = Power(10, std::abs(Digit));
    return Finite(Digit < 0 ? std::nearbyint(Value * Factor) / Factor
                            : std::nearbyint(Value / Factor) * Factor);
}

} // namespace Vantrel
