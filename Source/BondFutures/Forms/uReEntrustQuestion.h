// The question asked before a side's remainders are placed again, so that the trader sees what goes out. Main
// thread only.
#pragma once

#include "uVantrelControllorIntf.h"

namespace Vantrel::Bond {

// Each leg with its lots or bonds, and the part of them that was ordered on an earlier day. Empty when nothing
// would be placed.
std::string ReEntrustQuestion(const TReEntrustPlan& Plan, std::string_view Action);

// True when the trader agrees, or when there is nothing to place: then the controller says so itself.
bool ConfirmReEntrust(IVantrelControllor& Controllor, int ArbNo, TArbSide Side, bool CancelFirst,
                      std::string_view Action, const std::optional<TOrderPurpose>& Only = {});

} // namespace Vantrel::Bond
