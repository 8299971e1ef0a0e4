// The keys under which the host registers securities, and the prices in its records.
#pragma once

#include "uCurrency.h"
#include "uQuoteRec.h"

#include <array>
#include <string>
#include <string_view>

namespace Vantrel {

constexpr Currency PriceFromThousandths(std::int32_t Price) {
    return Currency::FromRaw(std::int64_t{Price} * (Currency::Scale / 1000));
}

// To a multiple of ten to the power Digit, halves to even.
inline Currency PriceRoundTo(std::int32_t Price, int Digit) {
    return PriceFromThousandths(Price).RoundTo(Digit);
}

// A price of the record by the record's own divisor.
Currency PriceByDivisor(const TQuoteRec& Rec, std::int32_t Price);

std::array<char, 81> StrToBuf81(std::string_view Text);
TCodeRecord FillCodeRecord(std::string_view Code, TSecurityKind Kind);

// Six bytes of product, year, month, call or put and strike; a text that is no option code comes back as it is.
std::string PackOptionCode(std::string_view Code);

} // namespace Vantrel
