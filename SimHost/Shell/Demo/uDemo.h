// Two trading days in the shell, played by a script: each engine opens a position and closes it, and what it
// has booked is held against the exchange's ledger. Main thread only; it needs the window toolkit.
//
// The days run on the manual clock, each from ten in the morning in Beijing. So neither the hour nor the zone
// of the computer matters, and no real time is spent waiting for the market.
#pragma once

#include "uSimHost.h"

#include <functional>
#include <string_view>

namespace Vantrel::Sim {

struct TDemoOptions {
    THostOptions Host; // its home is not used
    std::function<void(std::string_view Line)> Print;
    std::function<bool()> MustStop{};
    // Gets each day's host before the library is loaded.
    std::function<void(TSimHost&)> Arrange{};
};

// Whether the books agreed at every comparison. Throws when a step cannot be carried out.
bool RunDemo(const TDemoOptions& Options);

} // namespace Vantrel::Sim
