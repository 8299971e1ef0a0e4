// Start and stop of what both engines stand on. Main thread only; a stopped frame may be started again.
#pragma once

namespace Vantrel {

void StartModuleFrame();

// Shuts every singleton down, lets the worker threads finish what is queued, then frees the singletons.
void StopModuleFrame();

} // namespace Vantrel
