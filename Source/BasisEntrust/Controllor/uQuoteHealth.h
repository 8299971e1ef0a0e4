// Whether the quotes that an order of one direction depends on are alive and sound. It runs with every quote
// notice, on the host's quote thread, and before an order on the caller's.
#pragma once

#include "uBasisControllorIntf.h"

namespace Vantrel::Basis {

// With the connection check it also asks how long the feeds have been silent, and does not mind the trading
// hours. A failure is logged and counts as unhealthy.
bool AreQuotesHealthy(IBasisControllor& Controllor, TArbSide Direct, bool CheckConnection);

} // namespace Vantrel::Basis
