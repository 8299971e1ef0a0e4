// The one clock of the process: the date, the tick count and every timer follow it. Any thread may read it.
#pragma once

#include "uDateTime.h"

#include <cstdint>

namespace Vantrel {

// Milliseconds from an arbitrary start; never runs backwards.
using TTicks = std::int64_t;

namespace Clock {

TTicks Ticks();
TDateTime Now(); // local time
TDateTime Today();
TDateTime UtcNow();

// Moves the calendar without touching the ticks, so no timer fires.
void SetNow(TDateTime Local);

} // namespace Clock

// While one exists, time stands still except when it is advanced, and the local zone is UTC+8.
class TManualClock {
public:
    explicit TManualClock(TDateTime Start);
    ~TManualClock();
    TManualClock(const TManualClock&) = delete;
    TManualClock& operator=(const TManualClock&) = delete;

    static bool IsActive();
    // Wakes whatever has become due, without waiting for it to run.
    static void Advance(std::int64_t MSecs);
};

} // namespace Vantrel
