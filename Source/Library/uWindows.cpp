#include "uWindows.h"

namespace Vantrel {

void StartWindows() {}

void StopWindows() {}

} // namespace Vantrel
