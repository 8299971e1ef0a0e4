#include "uStoredAttrs.h"

namespace Vantrel {
namespace {

template <class T>
T Parsed(std::optional<T> (*Parse)(std::string_view), std::string_view Text, std::string_view Default) {
    const auto Value = Parse(Text);
    return Value ? *Value : Parse(Default).value_or(T());
}

} // namespace

void ParseAttr(std::string_view Text, std::string_view Default, int& Value) {
    Value = Parsed(TryStrToInt, Text, Default);
}

void ParseAttr(std::string_view Text, std::string_view Default, std::int64_t& Value) {
    Value = Parsed(TryStrToInt64, Text, Default);
}

void ParseAttr(std::string_view Text, std::string_view Default, bool& Value) {
    Value = Parsed(TryStrToBool, Text, Default);
}

void ParseAttr(std::string_view Text, std::string_view Default, Currency& Value) {
    Value = Parsed(TryStrToCurr, Text, Default);
}

void ParseAttr(std::string_view Text, std::string_view Default, double& Value) {
    Value = Parsed(TryStrToFloat, Text, Default);
}

void ParseAttr(std::string_view Text, std::string_view Default, std::string& Value) {
    Value = Text.empty() ? Default : Text;
}

std::string AttrText(bool Value) {
    return BoolToStr(Value);
}

} // namespace Vantrel
