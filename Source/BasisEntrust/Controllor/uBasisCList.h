// The registry of the index engine's controllers. Its lock is held while a controller is made or ended, so a
// pair's next controller never meets its last.
#pragma once

#include "uBasisControllorIntf.h"

namespace Vantrel::Basis {

// The one registry, made on first request. Throws once the library has stopped.
Ref<IBasisCList> GetBasisCList();

} // namespace Vantrel::Basis
