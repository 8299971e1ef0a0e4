/*
 * Lets the main thread wait for the other threads without starving its own message queue, and
 * moves the manual clock on that basis. Pass settles around its steps, so that work set off by one
 * step is done before the clock moves again.
 */
#include "uSimPace.h"

#include "uErrors.h"
#include "uMessages.h"

#include <chrono>
#include <thread>

namespace Vantrel::Sim {

bool WaitUntil(const std::function<bool()>& Condition, int LimitMs) {
    using namespace std::chrono;
    const auto Start = steady_clock::now();
    for (;;) {
        ProcessMessages();
        // Tested before the limit, so a condition that already holds succeeds even with a limit of
        // 0.
        if (Condition())
            return true;
        const auto Waited = steady_clock::now() - Start;
        if (Waited > milliseconds(LimitMs))
            return false;
        // Most waits are over in microseconds; a long one should leave the processor to those it waits for.
        if (Waited < 200us)
            std::this_thread::yield();
        else
            std::this_thread::sleep_for(100us);
    }
}

void Settle() {
    constexpr int LimitMs = 60'000;
    if (!WaitUntil(TCallQueue::AllIdle, LimitMs))
        throw Exception("The threads did not come to rest");
}

void Pass(std::int64_t MSecs, int StepMs) {
    Assert(TManualClock::IsActive() && StepMs > 0, "Time passes only on the manual clock, and only forward");
    Settle();
    // The last step may be shorter: 250 ms in steps of 100 advance by 100, 100 and 50.
    for (std::int64_t Left = MSecs; Left > 0; Left -= StepMs) {
        TManualClock::Advance(std::min<std::int64_t>(Left, StepMs));
        Settle();
    }
}

} // namespace Vantrel::Sim
