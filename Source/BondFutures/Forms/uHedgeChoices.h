// What the hedging frames offer in their lists, and what stands behind a choice. Window thread only.
#pragma once

#include "uBondCombinIntf.h"

namespace Vantrel::Bond {

TStrings ContractCodes();
TStrings CombinNames();

// Empty when there is none. Letter case is ignored.
Ref<IBondCombinItem> FindCombinByName(std::string_view Name);

// What a basis point is worth to the whole holding. Only a money combination needs the amount invested.
Currency HoldingPointValue(IBondCombinItem& Combin, Currency Amount);

} // namespace Vantrel::Bond
