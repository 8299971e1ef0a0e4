// The host's own modal windows. Main thread only.
#pragma once

#include "uSimMessageBoxes.h"

namespace Vantrel::Sim {

class TExchange;

// Esc and the close box answer Cancel, or No where there is no such button.
TModalResult PresentMessageBox(const TMessageBox& Box);

// Offers the accounts of that kind (of any, for None) that are logged out. True when one has been logged in.
bool RunLoginDialog(TExchange& Exchange, TAccountKind Kind);

} // namespace Vantrel::Sim
