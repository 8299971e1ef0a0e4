// The library's windows as start and stop see them. A build without Qt links an empty pair.
#pragma once

namespace Vantrel {

// Loads the designer library, wires the engines' dialogs to their forms and registers the frames with the host.
void StartWindows();
void StopWindows();

} // namespace Vantrel
