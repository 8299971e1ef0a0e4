/*
 * Turns numbers into text and text into numbers. Output passes through TDecimal: an integer,
 * Currency or double becomes decimal digits, and Print or PrintShortest lays them out, so rounding
 * works on decimal digits and not on binary fractions. Format patterns are walked by TFormatter,
 * and FormatFloat derives a TLayout from its picture. Parsing rests on ParseNumber; the Def forms
 * replace a refusal with a default, and the plain forms throw EConvertError through Required.
 */
#include "uFormat.h"

#include "uMath.h"
#include "uText.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>

namespace Vantrel {
namespace {

// A double keeps any decimal number of 15 significant digits. With 17, 0.1 would print as
// 0.10000000000000001.
constexpr int FloatDigits = 15;
constexpr std::string_view DecimalDigits = "0123456789";

// A number as 0.Digits times ten to the power Point, without leading or trailing zeros. Zero has no digits.
struct TDecimal {
    bool Negative = false;
    std::string Digits;
    // May lie outside the digits: 123.45 is 12345 with Point 3, 0.05 is 5 with Point -1, and 1200
    // is 12 with Point 4.
    int Point = 0;

    // Places beyond either end read as 0, so callers can ask for leading and trailing zeros that
    // are not stored.
    char DigitAt(int Index) const {
        return Index >= 0 && Index < std::ssize(Digits) ? Digits[static_cast<std::size_t>(Index)] : '0';
    }
    int Decimals() const { return std::max(0, static_cast<int>(Digits.size()) - Point); }

    // Each leading zero dropped moves Point down by one; trailing zeros leave the value as it is.
    // Zero loses its sign here, so a small negative number that rounds away does not print as -0.
    void Normalize() {
        const std::size_t Zeros = std::min(Digits.find_first_not_of('0'), Digits.size());
        Digits.erase(0, Zeros);
        Digits.erase(Digits.find_last_not_of('0') + 1);
        Point = Digits.empty() ? 0 : Point - static_cast<int>(Zeros);
        Negative = Negative && !Digits.empty();
    }

    // Rounds halves away from zero, looking only at the first digit dropped. Kept is how many
    // stored digits survive; it may be 0 or less for a small number.
    void RoundToDecimals(int Count) {
        const int Kept = Point + Count;
        if (Kept >= std::ssize(Digits))
            return;
        const bool Up = DigitAt(Kept) >= '5';
        Digits.resize(static_cast<std::size_t>(std::max(Kept, 0)));
        if (Up) {
            // A carry turns trailing nines into zeros, which are not stored, so they are simply
            // erased. If nothing is left, the carry makes a new leading digit: 9.996 to two
            // decimals keeps 999, which becomes 1 with Point 2, that is 10.
            Digits.erase(Digits.find_last_not_of('9') + 1);
            if (Digits.empty()) {
                Digits = "0";
                ++Point;
            }
            ++Digits.back();
        }
        Normalize();
    }
};

// Value counts units of ten to the power -Decimals: 12345 with 4 decimals is 1.2345. The sign is
// cut from the text and not by negation, which would overflow for the lowest int64.
TDecimal DecimalOf(std::int64_t Value, int Decimals) {
    TDecimal Number{Value < 0, IntToStr(Value).substr(Value < 0 ? 1 : 0)};
    Number.Point = static_cast<int>(Number.Digits.size()) - Decimals;
    Number.Normalize();
    return Number;
}

TDecimal DecimalOf(double Value) {
    // "d.dddddddddddddde+xx"
    const std::string Text = fmt::format("{:.{}e}", std::abs(Finite(Value)), FloatDigits - 1);
    // The first digit and those after the point are joined. The exponent grows by one because
    // TDecimal puts its point before the first digit: 1234.5 prints with e+03 and gets Point 4.
    TDecimal Number{Value < 0, Text[0] + Text.substr(2, FloatDigits - 1),
                    StrToInt(Text.substr(Text.find('e') + 1)) + 1};
    Number.Normalize();
    return Number;
}

TDecimal DecimalOf(const TFormatArg& Arg) {
    if (const auto* Whole = std::get_if<std::int64_t>(&Arg.Value))
        return DecimalOf(*Whole, 0);
    // Currency is held as a whole number of ten-thousandths, so its digits are taken exactly,
    // without passing through a double.
    if (const auto* Money = std::get_if<Currency>(&Arg.Value))
        return DecimalOf(Money->Raw(), 4);
    if (const auto* Float = std::get_if<double>(&Arg.Value))
        return DecimalOf(*Float);
    throw EConvertError("A text was given where the format needs a number");
}

// What Print must show. Between LeastDecimals and MostDecimals only digits that are not trailing
// zeros appear. With LeastWholeDigits 0, a half prints as .5 and not 0.5.
struct TLayout {
    int LeastDecimals = 0;
    int MostDecimals = 0;
    int LeastWholeDigits = 1;
    bool Grouped = false;
};

std::string Print(TDecimal Number, const TLayout& Layout) {
    Number.RoundToDecimals(Layout.MostDecimals);
    std::string Text = Number.Negative ? "-" : "";
    // Place counts whole digits from the point leftwards. A comma follows the digits at places 4,
    // 7 and so on, so 1234567 becomes 1,234,567. Places above Point are filled with zeros.
    for (int Place = std::max(Number.Point, Layout.LeastWholeDigits); Place > 0; --Place) {
        Text += Number.DigitAt(Number.Point - Place);
        if (Layout.Grouped && Place > 1 && Place % 3 == 1)
            Text += ',';
    }
    const int Decimals = std::max(Number.Decimals(), Layout.LeastDecimals);
    if (Decimals > 0)
        Text += '.';
    for (int Place = 0; Place < Decimals; ++Place)
        Text += Number.DigitAt(Number.Point + Place);
    return Text;
}

// Prints every digit held. With AllowExponent, numbers of more than 15 whole digits or with Point
// below -4 take the exponent form: 0.00001 stays plain, 0.000001 becomes 1E-6.
std::string PrintShortest(TDecimal Number, bool AllowExponent) {
    constexpr int SmallestPlainPoint = -4;
    if (!AllowExponent || (Number.Point >= SmallestPlainPoint && Number.Point <= FloatDigits))
        return Print(Number, {.MostDecimals = Number.Decimals()});
    // Moving Point to 1 leaves one digit before the decimal point. The old Point less one is the
    // exponent: 1e20 has Point 21 and prints as 1E20.
    const int Exponent = std::exchange(Number.Point, 1) - 1;
    return Print(Number, {.MostDecimals = FloatDigits}) + 'E' + IntToStr(Exponent);
}

std::string PrintShortest(const TFormatArg& Arg) {
    // Only a double may take an exponent; integers and Currency are written out in full.
    return PrintShortest(DecimalOf(Arg), std::holds_alternative<double>(Arg.Value));
}

// One pass over a pattern of Format.
class TFormatter {
public:
    TFormatter(std::string_view Pattern, TFormatArgs Args) : FPattern(Pattern), FRest(Pattern), FArgs(Args) {}

    std::string Run() {
        std::string Text;
        for (std::size_t At = FRest.find('%'); At != std::string_view::npos; At = FRest.find('%')) {
            Text += FRest.substr(0, At);
            FRest.remove_prefix(At + 1);
            // Text after the % is consumed by either branch, so the next search starts behind the
            // whole placeholder.
            Text += Skip('%') ? "%" : Placeholder();
        }
        return Text.append(FRest);
    }

private:
    [[noreturn]] void Fail() const {
        throw EConvertError("Format '" + std::string(FPattern) + "' invalid or incompatible with argument");
    }

    bool Skip(char Letter) {
        const bool Found = FRest.starts_with(Letter);
        FRest.remove_prefix(Found ? 1 : 0);
        return Found;
    }

    const TFormatArg& NextArg() {
        if (FNext >= FArgs.size())
            Fail();
        return std::data(FArgs)[FNext++];
    }

    std::int64_t NextInteger() {
        const auto* Whole = std::get_if<std::int64_t>(&NextArg().Value);
        if (!Whole)
            Fail();
        return *Whole;
    }

    // Reads a width, precision or index, either as digits or from the next argument for a star.
    // Nothing is returned when no digits stand there, which lets Placeholder tell a missing width
    // from 0. A negative argument counts as 0.
    std::optional<int> Count() {
        if (Skip('*'))
            return std::max(0, Narrow<int>(NextInteger()));
        const std::string_view Digits = FRest.substr(0, FRest.find_first_not_of(DecimalDigits));
        FRest.remove_prefix(Digits.size());
        return TryStrToInt(Digits);
    }

    // Reads index, minus, width, precision and kind in that order. With %1:-8.3d and the arguments
    // 5 and 42, the 1 is first taken for a width, the colon makes it the index, and 42 prints as
    // 042 followed by five spaces. Arguments for stars come before the value itself.
    std::string Placeholder() {
        std::optional<int> Width = Count();
        if (Skip(':')) {
            // Indexes count from 0. Later placeholders go on from the argument after this one.
            FNext = static_cast<std::size_t>(Width.value_or(0));
            Width.reset();
        }
        const bool Left = Skip('-');
        if (!Width)
            Width = Count();
        // -1 means that no precision was given, and Value then picks its own default; a point
        // without digits means 0.
        const int Precision = Skip('.') ? Count().value_or(0) : -1;
        if (FRest.empty())
            Fail();
        const char Kind = FRest.front();
        FRest.remove_prefix(1);

        std::string Text = Value(Kind, Precision);
        // A text longer than the width gets no padding and is not cut.
        const auto Padding =
            static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, Width.value_or(0) - std::ssize(Text)));
        return Text.insert(Left ? Text.size() : 0, Padding, ' ');
    }

    std::string Value(char Kind, int Precision) {
        const int Decimals = Precision < 0 ? 2 : Precision;
        switch (Kind) {
        // For d the precision is the least number of digits, not counting the sign: -5 with %.3d
        // is -005.
        case 'd': return Print(DecimalOf(NextInteger(), 0), {.LeastWholeDigits = std::max(Precision, 1)});
        case 'x': return fmt::format("{:0{}X}", NextInteger(), std::max(Precision, 1));
        case 'f':
        // Least and most decimals are equal, so trailing zeros are shown: 1.5 with %f is 1.50.
        case 'n': return Print(DecimalOf(NextArg()), {Decimals, Decimals, 1, Kind == 'n'});
        case 'g': return PrintShortest(NextArg());
        case 's': {
            const TFormatArg& Arg = NextArg();
            const auto* Text = std::get_if<std::string_view>(&Arg.Value);
            return Text ? std::string(*Text) : PrintShortest(Arg);
        }
        default: Fail();
        }
    }

    std::string_view FPattern;
    std::string_view FRest;
    TFormatArgs FArgs;
    std::size_t FNext = 0;
};

// Accepts a text only if all of it, apart from what Trim removes, is one number that fits T.
// Trailing letters, an empty text and an overflow give nullopt.
template <class T>
std::optional<T> ParseNumber(std::string_view Text) {
    const std::string Trimmed = Trim(Text);
    std::string_view Number = Trimmed;
    // from_chars takes no plus sign, so one is removed; +- is left in place for from_chars to
    // refuse.
    if (Number.starts_with('+') && !Number.starts_with("+-"))
        Number.remove_prefix(1);
    T Value{};
    const auto [End, Error] = std::from_chars(Number.data(), Number.data() + Number.size(), Value);
    return Error == std::errc() && End == Number.data() + Number.size() ? std::optional(Value) : std::nullopt;
}

// The digits of a text that TryStrToFloat has accepted.
TDecimal ParseDecimal(std::string_view Text) {
    const std::string Lowered = LowerCase(Trim(Text));
    const std::size_t ExponentAt = std::min(Lowered.find('e'), Lowered.size());
    TDecimal Number{Lowered.starts_with('-'), {}};
    bool InFraction = false;
    for (const char Letter : std::string_view(Lowered).substr(0, ExponentAt)) {
        InFraction = InFraction || Letter == '.';
        if (DecimalDigits.find(Letter) != std::string_view::npos) {
            Number.Digits += Letter;
            Number.Point += InFraction ? 0 : 1;
        }
    }
    Number.Normalize();
    // The exponent is added after Normalize, which sets Point to 0 for zero. Zero has no digits
    // and skips this, so it keeps that form.
    if (ExponentAt < Lowered.size() && !Number.Digits.empty())
        Number.Point += StrToIntDef(Lowered.substr(ExponentAt + 1));
    return Number;
}

template <class T>
T Required(const std::optional<T>& Value, std::string_view Text, std::string_view What) {
    if (!Value)
        throw EConvertError(Format("'%s' is not a valid %s value", Text, What));
    return *Value;
}

} // namespace

std::string FormatList(std::string_view Pattern, TFormatArgs Args) {
    return TFormatter(Pattern, Args).Run();
}

// Splits the picture at its first and last place character; what stands before and after is copied
// as it is. 1234.5 with $#,##0.00 gives $1,234.50. A picture without places is put after the plain
// number.
std::string FormatFloat(std::string_view Picture, TFormatArg Number) {
    constexpr std::string_view Places = "#0,.";
    const std::size_t First = Picture.find_first_of(Places);
    if (First == std::string_view::npos)
        return PrintShortest(Number).append(Picture);
    const std::size_t End = Picture.find_last_of(Places) + 1;
    const std::string_view Body = Picture.substr(First, End - First);
    const std::string_view Whole = Body.substr(0, Body.find('.'));
    const std::string_view Fraction = Body.substr(std::min(Whole.size() + 1, Body.size()));

    // Decimals are required up to the last 0 and optional after it: 0.0## shows one to three. Each
    // 0 in the whole part asks for one digit, and a comma there turns grouping on.
    const TLayout Layout{static_cast<int>(Fraction.find_last_of('0') + 1), static_cast<int>(Fraction.size()),
                         static_cast<int>(std::ranges::count(Whole, '0')),
                         Whole.find(',') != std::string_view::npos};
    return std::string(Picture.substr(0, First))
        .append(Print(DecimalOf(Number), Layout))
        .append(Picture.substr(End));
}

std::string IntToStr(std::int64_t Value) {
    return std::to_string(Value);
}

std::string FloatToStr(double Value) {
    return PrintShortest(Value);
}

std::string CurrToStr(Currency Value) {
    return PrintShortest(Value);
}

std::string BoolToStr(bool Value) {
    // TryStrToBool reads both back, since it takes a nonzero number as true.
    return Value ? "-1" : "0";
}

std::optional<int> TryStrToInt(std::string_view Text) {
    return ParseNumber<int>(Text);
}

std::optional<std::int64_t> TryStrToInt64(std::string_view Text) {
    return ParseNumber<std::int64_t>(Text);
}

std::optional<double> TryStrToFloat(std::string_view Text) {
    const auto Value = ParseNumber<double>(Text);
    // from_chars also reads inf and nan, which are refused here; ParseDecimal relies on that.
    return Value && std::isfinite(*Value) ? Value : std::nullopt;
}

// Reads an amount exactly to four decimals, and refuses one that overflows. Halves go to the even
// neighbour, unlike in RoundToDecimals: 1.23455 becomes 1.2346, but 1.23445 becomes 1.2344.
std::optional<Currency> TryStrToCurr(std::string_view Text) {
    if (!TryStrToFloat(Text))
        return std::nullopt;
    const TDecimal Number = ParseDecimal(Text);
    // The digits that make up the ten-thousandths: 1.23455 has Point 1, so five digits give Raw
    // 12345 and the sixth decides the rounding.
    const int Kept = Number.Point + 4;
    std::int64_t Raw = 0;
    for (int Index = 0; Index < Kept; ++Index)
        if (__builtin_mul_overflow(Raw, 10, &Raw) ||
            __builtin_add_overflow(Raw, Number.DigitAt(Index) - '0', &Raw))
            return std::nullopt;

    // An exact half ends in that 5. Any digit after it, as in 1.234451, puts the amount above the
    // half and rounds it up.
    const bool IsHalf = Number.DigitAt(Kept) == '5' && std::ssize(Number.Digits) == Kept + 1;
    const bool Up = IsHalf ? Raw % 2 != 0 : Number.DigitAt(Kept) >= '5';
    if (Up && __builtin_add_overflow(Raw, 1, &Raw))
        return std::nullopt;
    // Raw was built without the sign, so it is never negative and negating it cannot overflow.
    return Currency::FromRaw(Number.Negative ? -Raw : Raw);
}

std::optional<bool> TryStrToBool(std::string_view Text) {
    if (const auto Number = TryStrToFloat(Text))
        return *Number != 0;
    if (IsSameText(Text, "True"))
        return true;
    return IsSameText(Text, "False") ? std::optional(false) : std::nullopt;
}

// Default stands in for whatever TryStrToInt refuses, a number too large for int included.
int StrToIntDef(std::string_view Text, int Default) {
    return TryStrToInt(Text).value_or(Default);
}

std::int64_t StrToInt64Def(std::string_view Text, std::int64_t Default) {
    return TryStrToInt64(Text).value_or(Default);
}

double StrToFloatDef(std::string_view Text, double Default) {
    return TryStrToFloat(Text).value_or(Default);
}

Currency StrToCurrDef(std::string_view Text, Currency Default) {
    return TryStrToCurr(Text).value_or(Default);
}

bool StrToBoolDef(std::string_view Text, bool Default) {
    return TryStrToBool(Text).value_or(Default);
}

int StrToInt(std::string_view Text) {
    return Required(TryStrToInt(Text), Text, "integer");
}

double StrToFloat(std::string_view Text) {
    return Required(TryStrToFloat(Text), Text, "floating point");
}

Currency StrToCurr(std::string_view Text) {
    return Required(TryStrToCurr(Text), Text, "currency");
}

} // namespace Vantrel
