// The checks that the host's forms ask for before an order: they gather its figures and have them judged. They
// refuse nothing, and change nothing but the direction's quote state. Any thread may call them.
#pragma once

#include "uBasisControllorIntf.h"

namespace Vantrel::Basis::Checks {

TCheckResult Opening(IBasisControllor& Controllor, std::string_view Code, const TPriceLevelRec& Prices,
                     Currency Contracts, TLeg Mode);
TCheckResult Closing(IBasisControllor& Controllor, std::string_view Code, Currency Contracts, TLeg Mode);
std::string FuturesOpening(IBasisControllor& Controllor, std::string_view Code, const TPriceLevelRec& Prices,
                           int Contracts);

} // namespace Vantrel::Basis::Checks
