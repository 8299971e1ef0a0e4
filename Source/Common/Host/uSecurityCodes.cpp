/*
 * Builds the fixed-width code keys and converts raw record prices. FillCodeRecord stores a code
 * that fits the field as text; a longer one goes in as a binary number or through PackOptionCode,
 * depending on its kind. The functions share no state, so they can be called in any order.
 */
#include "uSecurityCodes.h"

#include "uFormat.h"
#include "uText.h"

namespace Vantrel {
namespace {

constexpr TSecurityKind NumberedOptionKind = 0x7000;
constexpr TSecurityKind NamedOptionKind = 0x7001;
constexpr std::size_t CodeBytes = sizeof(TCodeRecord::Code);

// Shifting fixes the order, lowest byte first, on any machine: 0x01020304 gives 04 03 02 01.
std::string LittleEndian(std::uint32_t Word) {
    std::string Bytes;
    for (int Shift = 0; Shift < 32; Shift += 8)
        Bytes += static_cast<char>(Word >> Shift);
    return Bytes;
}

std::uint32_t NumberIn(std::string_view Text) {
    return static_cast<std::uint32_t>(StrToIntDef(Text));
}

} // namespace

Currency PriceByDivisor(const TQuoteRec& Rec, std::int32_t Price) {
    const std::int32_t Divisor = Rec.PriceDivisor;
    // The price becomes a Currency before the division so that the fraction survives: 12345 by a
    // divisor of 100 gives 123.45.
    return Divisor == 0 ? PriceFromThousandths(Price) : Currency(Price) / Divisor;
}

std::array<char, 81> StrToBuf81(std::string_view Text) {
    std::array<char, 81> Buffer{};
    SetFieldText(Buffer, Text);
    return Buffer;
}

TCodeRecord FillCodeRecord(std::string_view Code, TSecurityKind Kind) {
    TCodeRecord Key{Kind};
    if (Code.size() <= CodeBytes)
        SetFieldText(Key.Code, Code);
    else if (Kind == NumberedOptionKind)
        SetFieldText(Key.Code, LittleEndian(NumberIn(Code)));
    else if (Kind == NamedOptionKind)
        SetFieldText(Key.Code, PackOptionCode(Code));
    return Key;
}

std::string PackOptionCode(std::string_view Code) {
    constexpr std::string_view Digits = "0123456789";
    constexpr auto None = std::string_view::npos;
    constexpr int YearShift = 25;
    constexpr int MonthShift = 21;
    constexpr std::uint32_t PutBit = 1U << 20;

    const std::size_t ExpiryAt = Code.find_first_of(Digits);
    if (Code.size() <= CodeBytes || (ExpiryAt != 1 && ExpiryAt != 2))
        return std::string(Code);
    const std::string_view Expiry = Code.substr(ExpiryAt, Code.find_first_not_of(Digits, ExpiryAt) - ExpiryAt);
    const std::string_view Rest = Code.substr(ExpiryAt + Expiry.size());
    const std::size_t StrikeAt = Rest.find_first_of(Digits);
    if ((Expiry.size() != 3 && Expiry.size() != 4) || Rest.find_first_of("CP") == None || StrikeAt == None)
        return std::string(Code);

    // IO2403C3500 gives IO and 24 << 25 | 3 << 21 | 3500, which is 811601324; a put adds bit 20. A
    // three-digit expiry such as 403 is year 4, month 3.
    const std::uint32_t Year = NumberIn(Expiry) / 100;
    const std::uint32_t Month = NumberIn(Expiry) % 100;
    std::string Product(Code.substr(0, ExpiryAt));
    // A one-letter product is padded with a zero byte, so the number starts at the third byte
    // either way.
    Product.resize(2, '\0');
    return Product + LittleEndian(Year << YearShift | Month << MonthShift |
                                  (Rest.find('C') == None ? PutBit : 0) | NumberIn(Rest.substr(StrikeAt)));
}

} // namespace Vantrel
