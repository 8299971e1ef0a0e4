// How a trader describes the prices of a two-leg order to either engine.
#pragma once

#include "uCodes.h"
#include "uCurrency.h"
#include "uQuoteRec.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Vantrel {

enum class TOffsetMode : std::uint8_t { Ticks = 0, Percent = 1 };

// An offset moves a buy up and a sell down. The index engine prices its stocks by the bond fields.
struct TPriceLevelRec {
    Currency FutuPrice; // used with TPriceKind::Free
    TPriceKind FutuLevel = TPriceKind::Last;
    TOffsetMode FutuOffsetMode = TOffsetMode::Ticks;
    std::int32_t FutuOffset = 0;
    TPriceKind BondLevel = TPriceKind::Last;
    TOffsetMode BondOffsetMode = TOffsetMode::Ticks;
    std::int32_t BondOffset = 0;
};
static_assert(sizeof(TPriceLevelRec) == 24);
static_assert(offsetof(TPriceLevelRec, FutuLevel) == 8 && offsetof(TPriceLevelRec, FutuOffset) == 12);
static_assert(offsetof(TPriceLevelRec, BondLevel) == 16 && offsetof(TPriceLevelRec, BondOffset) == 20);

// The share of each book level's volume that an order may take.
using TLevelRatios = std::array<Currency, BookDepth>;
inline constexpr TLevelRatios WholeLevels{1, 1, 1, 1, 1};

} // namespace Vantrel
