// Text is UTF-8 in std::string. Letter case means A to Z only, and nothing here depends on the locale.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Vantrel {

using TStrings = std::vector<std::string>;

inline constexpr std::string_view LineBreak = "\r\n";

std::string LowerCase(std::string_view Text);
std::string UpperCase(std::string_view Text);
bool IsSameText(std::string_view A, std::string_view B);
int CompareText(std::string_view A, std::string_view B);

// Without the blanks and control characters at both ends.
std::string Trim(std::string_view Text);
std::string ReplaceAll(std::string_view Text, std::string_view Old, std::string_view New);

// Empty pieces are kept; an empty text has none.
TStrings Split(std::string_view Text, char Separator);
// Lines end in CR LF, LF or CR; a final line end opens no further line.
TStrings SplitLines(std::string_view Text);
std::string Join(const TStrings& Pieces, std::string_view Separator);

// A fixed field of a packed record: read up to its first zero byte; written cut to size and padded with zeros.
std::string_view FieldText(std::span<const char> Field);
void SetFieldText(std::span<char> Field, std::string_view Text);

bool IsUtf8(std::string_view Bytes);
// A character that the other encoding lacks, and a byte that is none, becomes '?'.
std::string Utf8ToGbk(std::string_view Text);
std::string GbkToUtf8(std::string_view Bytes);
// Empty when the bytes are not GBK.
std::optional<std::string> TryGbkToUtf8(std::string_view Bytes);

// Overwrites a secret before its memory is given back.
void Wipe(std::string& Secret);

struct TTextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view Text) const { return std::hash<std::string_view>()(Text); }
};

// A map that is searched with a string_view, without making a string.
template <class T>
using TTextMap = std::unordered_map<std::string, T, TTextHash, std::equal_to<>>;

} // namespace Vantrel
