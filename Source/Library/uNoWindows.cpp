#include "uWindows.h"

namespace Vantrel {

void StartWindows() {}

} // namespace Vantrel
