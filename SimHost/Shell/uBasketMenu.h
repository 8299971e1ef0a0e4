// The shell's way into the index engine, which has no frame of its own. Main thread only.
#pragma once

#include "uBasisControllorIntf.h"

#include <functional>

namespace Vantrel::Sim {

class TShell;

// Adds the entry that opens the basket set-up. Without a current controller it does nothing.
void AddBasketMenu(TShell& Shell, std::function<Ref<Basis::IBasisControllor>()> CurControllor);

} // namespace Vantrel::Sim
