// A timer on the platform clock whose callback runs on the timer-callback thread. Any thread may arm and
// cancel.
#pragma once

#include "uDelegates.h"
#include "uThreads.h"

#include <cstdint>
#include <memory>

namespace Vantrel {

class TWaitableTimer {
public:
    TWaitableTimer();
    ~TWaitableTimer();
    TWaitableTimer(const TWaitableTimer&) = delete;
    TWaitableTimer& operator=(const TWaitableTimer&) = delete;

    // Replaces the pending expiry. A period of 0 fires once. Arming for a later time wakes no thread.
    bool SetTimer(std::int64_t DueMs, int PeriodMs, TCall Callback);

    // No callback starts after this; one that is running is not waited for.
    void Cancel();

    // Cancels for good and waits for a callback running on another thread, so the caller must hold no lock that
    // the callback takes. The destructor does the same.
    void Close();

private:
    struct TState;
    std::shared_ptr<TState> FState;
    TCallGate FGate;
};

} // namespace Vantrel
