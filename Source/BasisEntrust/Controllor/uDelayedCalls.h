// Calls that wait for their time on one timer, and then run on the timer-callback thread. Any thread may add
// one, and none displaces another.
#pragma once

#include "uWaitableTimer.h"

#include <map>
#include <mutex>

namespace Vantrel::Basis {

class TDelayedCalls {
public:
    // False once it is closed.
    bool Add(int DelayMs, TCall Call);
    // Drops what is waiting and waits for a call under way, so the caller holds no lock that a call takes.
    void Close();

private:
    bool ArmForFirst();
    void RunFirst();

    std::mutex FGuard;
    std::multimap<TTicks, TCall> FWaiting; // by due time
    TWaitableTimer FTimer;
};

} // namespace Vantrel::Basis
