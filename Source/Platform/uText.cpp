/*
 * Folds case, trims, splits, joins and converts text, working on bytes. Every byte of a UTF-8
 * character outside ASCII is 0x80 or higher, so the case functions pass over it without decoding.
 * IsUtf8 and the GBK functions all go through Convert, which returns the converted bytes with a
 * flag that tells whether anything was replaced, and each caller picks what it needs. Texts come
 * back as new strings, except from FieldText, which gives a view into the caller's buffer.
 */
#include "uText.h"

#include "uErrors.h"
#include "uSync.h"

#include <algorithm>
#include <cstring>

#include <iconv.h>

namespace Vantrel {
namespace {

char Lower(char Letter) {
    return Letter >= 'A' && Letter <= 'Z' ? static_cast<char>(Letter - 'A' + 'a') : Letter;
}

char Upper(char Letter) {
    return Letter >= 'a' && Letter <= 'z' ? static_cast<char>(Letter - 'a' + 'A') : Letter;
}

std::string Mapped(std::string_view Text, char (*Map)(char)) {
    std::string Result(Text);
    std::ranges::transform(Result, Result.begin(), Map);
    return Result;
}

bool IsAscii(std::string_view Bytes) {
    // Taken as unsigned char, because where char is signed a byte such as 0xE4 would be negative
    // and pass for ASCII.
    return std::ranges::all_of(Bytes, [](unsigned char Byte) { return Byte < 0x80; });
}

struct TConversion {
    std::string Bytes;
    bool Exact = true;
};

TConversion Convert(std::string_view Source, const char* From, const char* To) {
    if (IsAscii(Source))
        return {std::string(Source)};

    iconv_t Converter = iconv_open(To, From);
    if (reinterpret_cast<std::intptr_t>(Converter) == -1)
        throw EOSError(std::string("The system cannot convert ") + From + " to " + To);
    const TFinally Close([Converter] { iconv_close(Converter); });

    const bool FromUtf8 = std::strcmp(From, "UTF-8") == 0;
    // No source byte yields more than four bytes here, and a replaced character takes one. So
    // iconv stops only at input that it cannot convert, never for lack of room.
    constexpr std::size_t MostBytesPerByte = 4;
    TConversion Result{std::string(Source.size() * MostBytesPerByte, '\0')};
    char* In = const_cast<char*>(Source.data());
    char* Out = Result.Bytes.data();
    std::size_t InLeft = Source.size();
    std::size_t OutLeft = Result.Bytes.size();
    while (InLeft > 0 && iconv(Converter, &In, &InLeft, &Out, &OutLeft) == static_cast<std::size_t>(-1)) {
        Result.Exact = false;
        *Out++ = '?';
        --OutLeft;
        // One '?' stands for a whole UTF-8 character: a four-byte emoji that GBK lacks loses its
        // lead byte and then its three continuation bytes. From GBK only one byte is dropped, so
        // the next one may still start a character.
        do {
            ++In;
            --InLeft;
        } while (FromUtf8 && InLeft > 0 && (*In & 0xC0) == 0x80);
    }
    Result.Bytes.resize(Result.Bytes.size() - OutLeft);
    return Result;
}

} // namespace

std::string LowerCase(std::string_view Text) {
    return Mapped(Text, Lower);
}

std::string UpperCase(std::string_view Text) {
    return Mapped(Text, Upper);
}

bool IsSameText(std::string_view A, std::string_view B) {
    return std::ranges::equal(A, B, {}, Lower, Lower);
}

int CompareText(std::string_view A, std::string_view B) {
    // Folding to upper case puts '_' (0x5F) behind the letters, so "a_" sorts after "AB"; folding
    // to lower case would reverse that.
    return UpperCase(A).compare(UpperCase(B));
}

std::string Trim(std::string_view Text) {
    const auto IsBlank = [](unsigned char Byte) { return Byte <= ' '; };
    while (!Text.empty() && IsBlank(Text.front()))
        Text.remove_prefix(1);
    while (!Text.empty() && IsBlank(Text.back()))
        Text.remove_suffix(1);
    return std::string(Text);
}

std::string ReplaceAll(std::string_view Text, std::string_view Old, std::string_view New) {
    std::string Result;
    // An empty Old would be found at 0 for ever. Inserted text is not searched again: replacing
    // "aa" by "a" in "aaa" gives "aa".
    for (std::size_t At = Text.find(Old); !Old.empty() && At != std::string_view::npos; At = Text.find(Old)) {
        Result.append(Text.substr(0, At)).append(New);
        Text.remove_prefix(At + Old.size());
    }
    return Result.append(Text);
}

TStrings Split(std::string_view Text, char Separator) {
    TStrings Pieces;
    // Ends only after a piece with no separator behind it, so "a," yields "a" and an empty piece.
    // For that last piece End - At is huge, and substr clamps it.
    for (std::size_t At = 0, End = 0; !Text.empty() && End != std::string_view::npos; At = End + 1) {
        End = Text.find(Separator, At);
        Pieces.emplace_back(Text.substr(At, End - At));
    }
    return Pieces;
}

TStrings SplitLines(std::string_view Text) {
    TStrings Lines;
    while (!Text.empty()) {
        const std::size_t End = std::min(Text.find_first_of(LineBreak), Text.size());
        Lines.emplace_back(Text.substr(0, End));
        Text.remove_prefix(End);
        Text.remove_prefix(Text.starts_with(LineBreak) ? LineBreak.size()
                                                       : std::min<std::size_t>(1, Text.size()));
    }
    return Lines;
}

std::string Join(const TStrings& Pieces, std::string_view Separator) {
    std::string Text;
    for (const std::string& Piece : Pieces)
        Text.append(&Piece == Pieces.data() ? "" : Separator).append(Piece);
    return Text;
}

std::string_view FieldText(std::span<const char> Field) {
    // The view lasts no longer than Field. Without a zero byte the whole field is the text.
    return {Field.begin(), std::ranges::find(Field, '\0')};
}

void SetFieldText(std::span<char> Field, std::string_view Text) {
    std::ranges::fill(Field, '\0');
    std::ranges::copy(Text.substr(0, Field.size()), Field.begin());
}

bool IsUtf8(std::string_view Bytes) {
    // UTF-16LE can hold every valid UTF-8 character, so only malformed bytes make the result
    // inexact.
    return Convert(Bytes, "UTF-8", "UTF-16LE").Exact;
}

std::string Utf8ToGbk(std::string_view Text) {
    return Convert(Text, "UTF-8", "GBK").Bytes;
}

std::string GbkToUtf8(std::string_view Bytes) {
    return Convert(Bytes, "GBK", "UTF-8").Bytes;
}

std::optional<std::string> TryGbkToUtf8(std::string_view Bytes) {
    TConversion Result = Convert(Bytes, "GBK", "UTF-8");
    return Result.Exact ? std::optional(std::move(Result.Bytes)) : std::nullopt;
}

void Wipe(std::string& Secret) {
    // Growing to the capacity brings leftovers behind the current end into reach without
    // reallocating, which would leave a copy behind. A compiler may drop a plain memset here, but
    // not explicit_bzero.
    Secret.resize(Secret.capacity());
    explicit_bzero(Secret.data(), Secret.size());
    Secret.clear();
}

} // namespace Vantrel
