// The host with its windows, from start to end. Main thread only.
#pragma once

#include <functional>

namespace Vantrel::Sim {

class TSimHost;

bool HasDisplay();

// Shows the shell, loads the library and opens its frames. Returns when the trader has closed the shell or
// MustStop has answered true; by then the frames are closed and the library is stopped and unloaded.
void RunWorkstation(TSimHost& Host, const std::function<bool()>& MustStop);

} // namespace Vantrel::Sim
