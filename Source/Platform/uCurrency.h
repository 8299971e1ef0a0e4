// Money, prices and ratios: a 64-bit count of ten-thousandths.
//
// Products and quotients are exact until they are rounded to four decimals, halves to even. An overflow or a
// zero divisor throws EMathError.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <string_view>

namespace Vantrel {

[[noreturn]] void RaiseOverflow();

template <std::integral A, std::integral B>
constexpr std::int64_t CheckedProduct(A Left, B Right) {
    std::int64_t Result = 0;
    if (__builtin_mul_overflow(Left, Right, &Result))
        RaiseOverflow();
    return Result;
}

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;

    // Whole units. A floating-point value has to go through FromFloat.
    template <std::integral T>
    constexpr Currency(T Units) : FRaw(CheckedProduct(Units, Scale)) {}

    static constexpr Currency FromRaw(std::int64_t TenThousandths) {
        Currency Result;
        Result.FRaw = TenThousandths;
        return Result;
    }
    static Currency FromFloat(long double Value);

    constexpr std::int64_t Raw() const { return FRaw; }
    constexpr long double ToFloat() const { return static_cast<long double>(FRaw) / Scale; }
    constexpr double ToDouble() const { return static_cast<double>(FRaw) / Scale; }

    // To whole units.
    std::int64_t Round() const;
    constexpr std::int64_t Trunc() const { return FRaw / Scale; }
    constexpr std::int64_t Floor() const { return Trunc() - (FRaw % Scale < 0 ? 1 : 0); }
    constexpr std::int64_t Ceil() const { return Trunc() + (FRaw % Scale > 0 ? 1 : 0); }

    // To a multiple of ten to the power Digit: -2 gives hundredths.
    Currency RoundTo(int Digit) const;

    // this * Factor / Divisor, rounded once.
    Currency MulDiv(Currency Factor, Currency Divisor) const;

    constexpr Currency Abs() const { return FRaw < 0 ? -*this : *this; }
    constexpr Currency operator-() const { return FromRaw(CheckedProduct(FRaw, -1)); }

    friend constexpr Currency operator+(Currency A, Currency B) {
        if (__builtin_add_overflow(A.FRaw, B.FRaw, &A.FRaw))
            RaiseOverflow();
        return A;
    }
    friend constexpr Currency operator-(Currency A, Currency B) {
        if (__builtin_sub_overflow(A.FRaw, B.FRaw, &A.FRaw))
            RaiseOverflow();
        return A;
    }
    template <std::integral T>
    friend constexpr Currency operator*(Currency A, T Count) {
        return FromRaw(CheckedProduct(A.FRaw, Count));
    }
    template <std::integral T>
    friend constexpr Currency operator*(T Count, Currency A) {
        return A * Count;
    }
    friend Currency operator*(Currency A, Currency B) { return A.MulDiv(B, 1); }
    friend Currency operator/(Currency A, Currency B) { return A.MulDiv(1, B); }

    constexpr Currency& operator+=(Currency Other) { return *this = *this + Other; }
    constexpr Currency& operator-=(Currency Other) { return *this = *this - Other; }

    friend constexpr auto operator<=>(Currency, Currency) = default;

private:
    std::int64_t FRaw = 0;
};

// A / B without the rounding to four decimals.
long double Ratio(Currency A, Currency B);

std::ostream& operator<<(std::ostream& Stream, Currency Value);

// 99.505_cur. A fifth decimal or an exponent does not compile.
consteval Currency operator""_cur(const char* Literal) {
    std::int64_t Digits = 0;
    std::int64_t Unit = Currency::Scale;
    bool InFraction = false;
    for (const char Letter : std::string_view(Literal)) {
        if (Letter == '.') {
            InFraction = true;
        } else if (Letter != '\'') {
            Unit /= InFraction ? 10 : 1;
            if (Letter < '0' || Letter > '9' || Unit == 0)
                RaiseOverflow();
            Digits = Digits * 10 + (Letter - '0');
        }
    }
    return Currency::FromRaw(Digits * Unit);
}

} // namespace Vantrel
