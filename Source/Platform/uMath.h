// Floating-point steps that can fail. Each throws EMathError where IEEE arithmetic would give an infinity or
// NaN.
#pragma once

#include "uErrors.h"

#include <cmath>
#include <concepts>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace Vantrel {

inline constexpr int WholePercent = 100;

template <std::floating_point T>
T Finite(T Value) {
    if (!std::isfinite(Value)) [[unlikely]]
        throw EMathError("Invalid floating point operation");
    return Value;
}

// Always a floating-point quotient, also of two integers.
template <class A, class B>
auto Divide(A Dividend, B Divisor) {
    using TResult = std::common_type_t<A, B, double>;
    if (Divisor == 0) [[unlikely]]
        throw EMathError("Division by zero");
    return Finite(static_cast<TResult>(Dividend) / static_cast<TResult>(Divisor));
}

inline double Power(double Base, double Exponent) {
    return Finite(std::pow(Base, Exponent));
}

// Halves go to the even neighbour.
std::int64_t Round(long double Value);
std::int64_t Trunc(long double Value);
std::int64_t Floor(long double Value);
std::int64_t Ceil(long double Value);

// To a multiple of ten to the power Digit.
double RoundTo(double Value, int Digit);

// The same value in a smaller integer type.
template <std::integral T, std::integral U>
T Narrow(U Value) {
    if (!std::in_range<T>(Value)) [[unlikely]]
        throw EMathError("Integer overflow");
    return static_cast<T>(Value);
}

// The fixed number of a named code.
template <class TEnum>
constexpr int Ord(TEnum Value) {
    return static_cast<int>(Value);
}

} // namespace Vantrel
