#include "uPusher.h"

#include "uSimThreads.h"

#include <algorithm>

namespace Vantrel::Sim {
namespace {

constexpr unsigned CallsPerEarlyOne = 3;
constexpr unsigned PushesPerUpset = 4;

} // namespace

void TPusher::SetTiming(TPushTiming Timing) {
    const std::scoped_lock Guard(FGuard);
    FTiming = Timing;
}

void TPusher::SetTwice(bool Twice) {
    const std::scoped_lock Guard(FGuard);
    FTwice = Twice;
}

void TPusher::StartChaos(unsigned Seed) {
    const std::scoped_lock Guard(FGuard);
    FChaos.emplace(Seed);
}

void TPusher::StopChaos() {
    {
        const std::scoped_lock Guard(FGuard);
        FChaos.reset();
    }
    Release();
}

void TPusher::Hold() {
    const std::scoped_lock Guard(FGuard);
    FHolding = true;
}

void TPusher::Release(TPushOrder Order) {
    {
        const std::scoped_lock Guard(FGuard);
        FHolding = false;
        if (Order == TPushOrder::Reversed)
            std::ranges::reverse(FKept);
        Queue(std::exchange(FKept, {}));
    }
    AwaitDelivery();
}

void TPusher::Drop() {
    const std::scoped_lock Guard(FGuard);
    FHolding = false;
    FKept.clear();
}

void TPusher::DropKept() {
    const std::scoped_lock Guard(FGuard);
    FKept.clear();
}

TCall TPusher::Send(TPushes Pushes) {
    const std::scoped_lock Guard(FGuard);
    Pushes = Disturb(std::move(Pushes));
    if (Pushes.empty())
        return {};
    if (FTiming == TPushTiming::CallingThread)
        return [this, Pushes = std::move(Pushes)] { DeliverAll(Pushes); };

    Queue(std::move(Pushes));
    const bool IsEarly =
        FChaos ? OneIn(CallsPerEarlyOne) : FTiming == TPushTiming::Mixed && ++FCalls % CallsPerEarlyOne == 0;
    if (IsEarly || FTiming == TPushTiming::Early)
        return [this] { AwaitDelivery(); };
    return {};
}

void TPusher::Post(TPushes Pushes) {
    const std::scoped_lock Guard(FGuard);
    Queue(Disturb(std::move(Pushes)));
}

TPushes TPusher::Disturb(TPushes Pushes) {
    if (!FHolding && !FTwice && !FChaos)
        return Pushes;
    TPushes Now;
    for (const TPush& Push : Pushes) {
        // Only an order's figures are totals that tell their own age, so only they can be repeated or
        // overtaken.
        const bool IsOrder = Push.Data == TDataKind::Entrusts && std::holds_alternative<TOrder>(Push.Record);
        for (int Copies = IsOrder && (FTwice || OneIn(PushesPerUpset)) ? 2 : 1; Copies > 0; --Copies) {
            const bool IsLate = IsOrder && OneIn(PushesPerUpset);
            if (IsLate && FKept.empty())
                FThread.PostAt(Clock::Ticks() + 1 + Draw(MaxDelay), [this] { DeliverLate(); });
            (FHolding || IsLate ? FKept : Now).push_back(Push);
        }
    }
    return Now;
}

void TPusher::DeliverLate() {
    const std::scoped_lock Guard(FGuard);
    if (!FHolding)
        Queue(std::exchange(FKept, {}));
}

void TPusher::Queue(TPushes Pushes) {
    if (!Pushes.empty())
        FThread.Post([this, Pushes = std::move(Pushes)] { DeliverAll(Pushes); });
}

void TPusher::DeliverAll(const TPushes& Pushes) const {
    for (const TPush& Push : Pushes)
        FDeliver(Push);
}

void TPusher::AwaitDelivery() {
    if (!FThread.IsCurrent())
        AwaitQueued(FThread);
}

} // namespace Vantrel::Sim
