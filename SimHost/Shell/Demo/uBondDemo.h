// The demo's bond trader, who knows nothing but the frames' controls.
#pragma once

#include "uDemoDay.h"

namespace Vantrel::Sim {

// Opens and closes a position in the nearest contract and its cheapest bond.
void TradeBondPair(TDemoDay& Day);

} // namespace Vantrel::Sim
