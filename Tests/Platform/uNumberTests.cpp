/*
 * Checks the fixed-point Currency type, number formatting and strict parsing against exact
 * expected results. Currency counts ten-thousandths in a 64-bit integer, so a raw 10000 is 1. The
 * cases stand in tables or single checks, and one test compares random values with plain integer
 * arithmetic. Halves are not treated alike: Currency arithmetic takes them to the even neighbour,
 * while Format takes them away from zero.
 */
#include "uCurrency.h"
#include "uFormat.h"
#include "uMath.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace Vantrel {
namespace {

constexpr Currency Largest = Currency::FromRaw(INT64_MAX);
constexpr double Infinity = std::numeric_limits<double>::infinity();

TEST(Currency, RoundsHalvesToEven) {
    // A tie goes to the even last digit: 0.0005 * 0.5 is 0.00025 and gives 0.0002, 0.0007 * 0.5 is
    // 0.00035 and gives 0.0004. A value past the half rounds outwards, as -12.3451 does to -12.35.
    const std::pair<Currency, Currency> Cases[] = {
        {0.0005_cur * 0.5_cur, 0.0002_cur},
        {0.0007_cur * 0.5_cur, 0.0004_cur},
        {-0.0007_cur * 0.5_cur, -0.0004_cur},
        {0.0003_cur / -2, -0.0002_cur},
        {Currency(2) / 3, 0.6667_cur},
        {(12.345_cur).RoundTo(-2), 12.34_cur},
        {(12.355_cur).RoundTo(-2), 12.36_cur},
        {(-12.3451_cur).RoundTo(-2), -12.35_cur},
        {Currency(250).RoundTo(2), 200},
        {(1.2345_cur).RoundTo(-6), 1.2345_cur},
        {Currency::FromFloat(0.03125), 0.0312_cur},
        {StrToCurr("0.00005"), 0},
        {StrToCurr("0.00015"), 0.0002_cur},
        {StrToCurr("-0.000050001"), -0.0001_cur},
    };
    for (const auto& [Actual, Expected] : Cases)
        EXPECT_EQ(Actual, Expected);

    const Currency Half = -2.5_cur;
    EXPECT_EQ(std::tuple(Half.Round(), Half.Trunc(), Half.Floor(), Half.Ceil()), std::tuple(-2, -2, -3, -2));
}

TEST(Currency, StaysExactBeyondTheReachOfADouble) {
    // The raw value 9000000000000000001 has more digits than a double holds. Its half ends in .5
    // and goes to the even 4500000000000000000, to which the last term adds one unit.
    EXPECT_EQ(900'000'000'000'000.0001_cur * 0.5_cur + 0.0001_cur, 450'000'000'000'000.0001_cur);
    EXPECT_EQ(Largest.MulDiv(3, 3), Largest);
    EXPECT_EQ(CurrToStr(Largest), "922337203685477.5807");
    EXPECT_EQ(TryStrToCurr("922337203685477.5807"), Largest);
}

TEST(Arithmetic, FailsInsteadOfGivingAWrongFigure) {
    EXPECT_THROW(Largest + 0.0001_cur, EMathError);
    EXPECT_THROW(-Largest - 1, EMathError);
    EXPECT_THROW(Largest * 2, EMathError);
    EXPECT_THROW(Largest * 1.5_cur, EMathError);
    EXPECT_THROW(Currency(1) / 0, EMathError);
    EXPECT_THROW(Currency::FromRaw(INT64_MIN) / -1, EMathError);
    EXPECT_THROW(Currency::FromFloat(1e15), EMathError);
    EXPECT_THROW(Currency::FromFloat(std::nan("")), EMathError);
    EXPECT_THROW(Divide(1, 0), EMathError);
    EXPECT_THROW(Power(-1, 0.5), EMathError);
    EXPECT_THROW(Narrow<int>(std::int64_t{1} << 31), EMathError);
    EXPECT_THROW(Format("%f", Infinity), EMathError);
}

TEST(Format, FollowsThePlatformRules) {
    // 1.005 becomes 1.01 although the nearest double lies just below it, and a negative value that
    // rounds to zero loses its sign. A plain argument goes on from the last indexed one, so b
    // follows %0:s. The percent sign in a FormatFloat pattern does not multiply by 100.
    const std::pair<std::string, std::string_view> Cases[] = {
        {Format("%f|%.4f|%.0f", 1.5, 2_cur, 2.5), "1.50|2.0000|3"},
        {Format("%.2f %.2f %.2f", 1.005, -0.004, 99.995_cur), "1.01 0.00 100.00"},
        {Format("%.2f %.2f", 0.005, 0.0004), "0.01 0.00"},
        {Format("%.2n %.0n %.2n", -1234567.891, 999.5, 123), "-1,234,567.89 1,000 123.00"},
        {Format("%1:s %0:s %s", "a", "b"), "b a b"},
        {Format("%.2d|%5d|%-4s|%d%%", 7, -42, "ab", INT64_MIN), "07|  -42|ab  |-9223372036854775808%"},
        {Format("%.*f %s %s", 3, 1.0, 1.50_cur, "100%d"), "1.000 1.5 100%d"},
        {FormatFloat("0.00##", 1.5) + FormatFloat(" 0.00##", 1.23456), "1.50 1.2346"},
        {FormatFloat("#,##0.00", 1234.5_cur) + FormatFloat(" 0.00%", -0.126), "1,234.50 -0.13%"},
        {FloatToStr(0.1 + 0.2) + " " + FloatToStr(100) + " " + FloatToStr(0), "0.3 100 0"},
        {FloatToStr(1.5e20) + " " + FloatToStr(-1e-7), "1.5E20 -1E-7"},
    };
    for (const auto& [Actual, Expected] : Cases)
        EXPECT_EQ(Actual, Expected);

    for (const char* Pattern : {"%d", "%f", "%s %s", "%q", "100%"})
        EXPECT_THROW(Format(Pattern, "text"), EConvertError) << Pattern;
}

// Runs of nines and fives at every place are where a carry goes wrong.
TEST(Format, AgreesWithIntegerArithmeticAtEveryCarry) {
    std::mt19937 Random(1);
    for (int Round = 0; Round < 2000; ++Round) {
        std::int64_t Raw = 0;
        for (auto Digits = Random() % 15 + 1; Digits > 0; --Digits)
            Raw = Raw * 10 + ("0459999"[Random() % 7] - '0');
        const Currency Value = Currency::FromRaw(Raw);
        ASSERT_EQ(StrToCurr(CurrToStr(-Value)), -Value);
        ASSERT_EQ(StrToCurr(FloatToStr(Value.ToDouble())), Value);

        // A raw 9950 gives (9950 + 50) / 100 = 100 cents, printed as 1.00. Adding 100 before
        // substr(1) keeps the leading zero of the cents.
        const std::int64_t Cents = (Raw + 50) / 100;
        const std::string Expected =
            std::to_string(Cents / 100) + '.' + std::to_string(100 + Cents % 100).substr(1);
        ASSERT_EQ(Format("%f", Value), Expected);
        // A value such as -0.0049 has no cents left and must print without a minus.
        ASSERT_EQ(Format("%f", -Value.ToDouble()), (Cents == 0 ? "" : "-") + Expected);
    }
}

TEST(Parse, TakesWholeNumbersOnly) {
    EXPECT_EQ(TryStrToInt(" +12 "), 12);
    EXPECT_EQ(TryStrToCurr("-.5"), -0.5_cur);
    EXPECT_EQ(TryStrToCurr("1.25E2"), Currency(125));
    EXPECT_EQ(TryStrToCurr("0e999999999"), Currency(0));
    // Success means that there is a value, so even a parsed zero would fail here.
    for (const char* Text : {"", "-", "1,5", "12x", "+-1", "nan", "inf", "1e999", "0x10"})
        EXPECT_FALSE(TryStrToInt(Text) || TryStrToFloat(Text) || TryStrToCurr(Text)) << Text;
    EXPECT_FALSE(TryStrToInt("2147483648") || TryStrToInt("1.0") || TryStrToCurr("1e15"));

    EXPECT_TRUE(StrToBoolDef("-1") && StrToBoolDef("tRUE") && StrToBoolDef("maybe", true));
    EXPECT_FALSE(StrToBoolDef("0", true) || StrToBoolDef("False", true));
}

} // namespace
} // namespace Vantrel
