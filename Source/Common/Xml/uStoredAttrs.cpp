#include "uStoredAttrs.h"

#include "uRecurringFailures.h"
#include "uText.h"

namespace Vantrel {
namespace {

// Amounts are added up as int, so one near its limit is no amount. A file may hold them with decimals.
std::optional<int> TryStrToAmount(std::string_view Text) {
    constexpr int Largest = 1'000'000'000;
    const auto Whole = TryStrToInt(Text);
    const auto Value = Whole ? Currency(*Whole) : TryStrToCurr(Text);
    if (!Value || *Value > Largest || *Value < -Largest)
        return std::nullopt;
    return static_cast<int>(Value->Round());
}

template <class T>
bool ParseWith(std::optional<T> (*Parse)(std::string_view), std::string_view Text, std::string_view Default,
               T& Value) {
    const auto Parsed = Parse(Text);
    Value = Parsed ? *Parsed : Parse(Default).value_or(T());
    return Parsed || Text.empty();
}

} // namespace

bool ParseAttr(std::string_view Text, std::string_view Default, int& Value) {
    return ParseWith(TryStrToAmount, Text, Default, Value);
}

bool ParseAttr(std::string_view Text, std::string_view Default, std::int64_t& Value) {
    return ParseWith(TryStrToInt64, Text, Default, Value);
}

bool ParseAttr(std::string_view Text, std::string_view Default, bool& Value) {
    return ParseWith(TryStrToBool, Text, Default, Value);
}

bool ParseAttr(std::string_view Text, std::string_view Default, Currency& Value) {
    return ParseWith(TryStrToCurr, Text, Default, Value);
}

bool ParseAttr(std::string_view Text, std::string_view Default, double& Value) {
    return ParseWith(TryStrToFloat, Text, Default, Value);
}

bool ParseAttr(std::string_view Text, std::string_view Default, std::string& Value) {
    Value = Text.empty() ? Default : Text;
    return true;
}

void KeepUnreadAttr(IXMLPropAccess& Element, std::string_view Name, std::string_view Text) {
    Element.SetValue(Format("%sUnread", Name), Text);
    ReportRecurringFailure("参数文件中有无法读取的数值，已按默认值处理，原文保留在以Unread结尾的属性中");
}

std::string AttrText(bool Value) {
    return BoolToStr(Value);
}

std::string AttrText(const std::string& Value) {
    return IsUtf8(Value) ? Value : GbkToUtf8(Value);
}

} // namespace Vantrel
