// What the bond windows offer in their lists, and what stands behind a choice. Main thread only.
#pragma once

#include "uBondCombinIntf.h"
#include "uBondIntf.h"
#include "uBondMonitorIntf.h"

namespace Vantrel::Bond {

inline constexpr std::size_t BondCodeLength = 6;

TStrings ContractCodes();
TStrings CombinNames();

// Each is empty when there is none. Letter case is ignored.
Ref<IBondFutuItem> FindContract(std::string_view Code);
Ref<IBondItem> FindBond(std::string_view Code);
Ref<IBondCombinItem> FindCombinByName(std::string_view Name);

// A last price in its shortest form; empty before the first trade of the day, when the host sends 0.
std::string PriceText(Currency Price);

// The host's name for a bond, which the monitor need not list; empty when it has none.
std::string GetSecurityName(std::string_view Code);

// Whether the contract's CTD pair is now another than the one a figure was worked out with. A monitor that
// cannot tell writes why to the debug log under the source, and the figure stands until it is worked out again.
bool HasCTDMoved(std::string_view FutuCode, const Ref<IVantrelMonitorItem>& WorkedOutWith,
                 std::string_view Source);

} // namespace Vantrel::Bond
