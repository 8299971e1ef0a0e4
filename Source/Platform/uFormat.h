// Numbers to text and back, by the rules that the host and the stored files expect.
//
// A number is printed from its decimal digits (all of a Currency, fifteen of a floating-point value), halves
// away from zero, and never as "-0". An infinity or NaN throws EMathError.
#pragma once

#include "uCurrency.h"

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Vantrel {

// One argument of Format. A text is only referred to, so the argument must not outlive its call.
struct TFormatArg {
    template <std::integral T>
    TFormatArg(T Number) : Value(static_cast<std::int64_t>(Number)) {}
    template <std::floating_point T>
    TFormatArg(T Number) : Value(static_cast<double>(Number)) {}
    TFormatArg(Currency Number) : Value(Number) {}
    TFormatArg(std::string_view Text) : Value(Text) {}
    TFormatArg(const std::string& Text) : Value(std::string_view(Text)) {}
    TFormatArg(const char* Text) : Value(std::string_view(Text)) {}

    std::variant<std::int64_t, double, Currency, std::string_view> Value;
};
using TFormatArgs = std::initializer_list<TFormatArg>;

// %[index:][-][width][.precision]kind, where the kind is
//   s  a text, or a number in its shortest form    d  an integer, with at least `precision` digits
//   f  a number, two decimals unless stated        n  the same with grouped thousands
//   g  a number in its shortest form               x  an integer in hexadecimal
// and a * takes the width or precision from the arguments. Throws EConvertError when the arguments do not fit.
std::string FormatList(std::string_view Pattern, TFormatArgs Args);

template <class... TArgs>
std::string Format(std::string_view Pattern, const TArgs&... Args) {
    return FormatList(Pattern, {TFormatArg(Args)...});
}

// A picture such as "0.00##" or "#,##0.00": a 0 is always printed, a # only when it matters.
std::string FormatFloat(std::string_view Picture, TFormatArg Number);

std::string IntToStr(std::int64_t Value);
std::string FloatToStr(double Value);  // the shortest form
std::string CurrToStr(Currency Value); // the shortest form
std::string BoolToStr(bool Value);     // "-1" or "0"

// Blanks around a number are allowed. A value beyond the type's range is no number.
std::optional<int> TryStrToInt(std::string_view Text);
std::optional<std::int64_t> TryStrToInt64(std::string_view Text);
std::optional<double> TryStrToFloat(std::string_view Text);
std::optional<Currency> TryStrToCurr(std::string_view Text);
// A number (on unless 0), "True" or "False".
std::optional<bool> TryStrToBool(std::string_view Text);

int StrToIntDef(std::string_view Text, int Default = 0);
std::int64_t StrToInt64Def(std::string_view Text, std::int64_t Default = 0);
double StrToFloatDef(std::string_view Text, double Default = 0);
Currency StrToCurrDef(std::string_view Text, Currency Default = 0);
bool StrToBoolDef(std::string_view Text, bool Default = false);

// These throw EConvertError.
int StrToInt(std::string_view Text);
double StrToFloat(std::string_view Text);
Currency StrToCurr(std::string_view Text);

} // namespace Vantrel
