// Cancels a position's open orders. Any thread may; no lock is taken. Each answers whether the host accepted at
// least one cancel, and leaves its reasons in the last-error text. What becomes of a cancel is pushed.
#pragma once

#include "uBasisControllorIntf.h"

namespace Vantrel::Basis::Cancels {

// A stock or the futures leg.
bool OfItem(IBasisControllor& Controllor, IHoldItem* Item, TArbSide Direct);
// Of the stocks, only the selected ones.
bool OfLegs(IBasisControllor& Controllor, IHoldBasket* HoldBasket, TArbSide Direct, TLeg Which);

} // namespace Vantrel::Basis::Cancels
