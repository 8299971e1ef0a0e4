// The library's windows as its start sees them. A build without Qt links an empty function.
#pragma once

namespace Vantrel {

// Loads the designer library, wires the engines' dialogs to their forms and registers the frames with the host.
void StartWindows();

} // namespace Vantrel
