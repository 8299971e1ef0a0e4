// What the hedging frames offer in their lists, and what stands behind a choice. Window thread only.
#pragma once

#include "uBondCombinIntf.h"

namespace Vantrel::Bond {

TStrings ContractCodes();
TStrings CombinNames();

// Empty when there is none. Letter case is ignored.
Ref<IBondCombinItem> FindCombinByName(std::string_view Name);

} // namespace Vantrel::Bond
