// The demo's index trader, who calls the engine as a host's trading forms would.
#pragma once

#include "uDemoDay.h"

namespace Vantrel::Sim {

// Buys the index basket and sells the nearest contract that is still listed on the closing day. Answers that
// contract.
std::string OpenIndexPosition(TDemoDay& Day, TDateTime ClosingDay);
// Stocks can be sold no sooner than the day after they were bought.
void CloseIndexPosition(TDemoDay& Day, const std::string& Contract);

} // namespace Vantrel::Sim
