#include "uDelayedCalls.h"

#include <algorithm>

namespace Vantrel::Basis {

bool TDelayedCalls::Add(int DelayMs, TCall Call) {
    const std::scoped_lock Guard(FGuard);
    const auto Added = FWaiting.emplace(Clock::Ticks() + DelayMs, std::move(Call));
    if (ArmForFirst())
        return true;
    FWaiting.erase(Added);
    return false;
}

void TDelayedCalls::Close() {
    FTimer.Close();
    std::multimap<TTicks, TCall> Dropped; // they end outside the guard
    const std::scoped_lock Guard(FGuard);
    Dropped.swap(FWaiting);
}

bool TDelayedCalls::ArmForFirst() {
    return !FWaiting.empty() && FTimer.SetTimer(std::max<TTicks>(FWaiting.begin()->first - Clock::Ticks(), 0),
                                                0, [this] { RunFirst(); });
}

// The timer is armed for the next before this one runs, which may throw.
void TDelayedCalls::RunFirst() {
    TCall Due;
    {
        const std::scoped_lock Guard(FGuard);
        if (!FWaiting.empty() && FWaiting.begin()->first <= Clock::Ticks())
            Due = std::move(FWaiting.extract(FWaiting.begin()).mapped());
        ArmForFirst();
    }
    if (Due)
        Due();
}

} // namespace Vantrel::Basis
