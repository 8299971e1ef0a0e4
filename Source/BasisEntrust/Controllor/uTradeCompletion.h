// Decides whether the trade of an arbitrage is complete, and writes the counts behind that into its record. Any
// thread may ask, holding no lock of the book. A check that fails leaves the record's verdict as it was.
#pragma once

#include "uBasisControllorIntf.h"

namespace Vantrel::Basis {

class TArbSteps;

namespace Completion {

// Against the direction's live basket. Tells the record's subscribers and lets the record take its next step.
void CheckTradeFinished(IBasisControllor& Controllor, TArbSteps& Steps, IHoldBasket& HoldBasket,
                        TArbSide Direct, IBasisArbInfoItem& Record);
// Against the position itself or the stored basket that the record names. Tells nobody.
void CheckHoldTradeFinished(IBasisControllor& Controllor, IHoldBasket& HoldBasket, TArbSide Direct,
                            IBasisArbInfoItem& Record);

} // namespace Completion
} // namespace Vantrel::Basis
