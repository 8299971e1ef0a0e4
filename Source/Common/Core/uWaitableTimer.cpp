#include "uWaitableTimer.h"

#include "uLogs.h"
#include "uWorkThreads.h"

#include <mutex>
#include <optional>

namespace Vantrel {

// The timer thread holds at most one live alarm for the timer, at or before the due time. An alarm that comes
// too early sets the next, which is why a later due time needs no word to that thread.
struct TWaitableTimer::TState : std::enable_shared_from_this<TState> {
    struct TArming {
        TCall Callback;
        TTicks Due = 0;
        int PeriodMs = 0;
        bool Queued = false; // on its way to the callback thread
    };

    std::mutex Lock;
    std::shared_ptr<TArming> Arming;
    std::optional<TTicks> AlarmAt;

    // Under the lock.
    bool EnsureAlarm(TTicks Due) {
        if (AlarmAt && *AlarmAt <= Due)
            return true;
        const auto Alarm = [Weak = weak_from_this(), Due] {
            if (const auto Self = Weak.lock())
                Self->OnAlarm(Due);
        };
        const auto Thread = TAPCWorkThread::ThreadOfClass<TWorkThreadTimer>();
        if (!Thread || !Thread->PostAt(Due, Alarm))
            return false;
        AlarmAt = Due;
        return true;
    }

    void OnAlarm(TTicks At) {
        const std::scoped_lock Guard(Lock);
        if (AlarmAt != At)
            return;
        AlarmAt.reset();
        if (!Arming)
            return;
        const TTicks Now = Clock::Ticks();
        if (Now >= Arming->Due) {
            // Periods that pass while the callback thread is busy are merged rather than piled up.
            if (!std::exchange(Arming->Queued, true))
                TAPCWorkThread::QueueWork(
                    [Self = shared_from_this(), Expired = Arming] { Self->Fire(Expired); });
            if (Arming->PeriodMs <= 0)
                return;
            Arming->Due += ((Now - Arming->Due) / Arming->PeriodMs + 1) * Arming->PeriodMs;
        }
        EnsureAlarm(Arming->Due);
    }

    void Fire(const std::shared_ptr<TArming>& Expired) {
        {
            const std::scoped_lock Guard(Lock);
            if (Arming != Expired)
                return;
            Expired->Queued = false;
            if (Expired->PeriodMs <= 0)
                Arming.reset();
        }
        try {
            Expired->Callback();
        } catch (const std::exception& Error) {
            DebugPrint(Format("TimerQueueAPCWorkingProc Error: %s", Error.what()));
        }
    }
};

TWaitableTimer::TWaitableTimer() : FState(std::make_shared<TState>()) {}

TWaitableTimer::~TWaitableTimer() {
    Close();
}

bool TWaitableTimer::SetTimer(std::int64_t DueMs, int PeriodMs, TCall Callback) {
    if (!Callback)
        return false;
    // After the swap this holds the replaced callback, whose captures end outside the lock.
    auto Arming = std::make_shared<TState::TArming>(
        TState::TArming{FGate.Guard(std::move(Callback)), Clock::Ticks() + DueMs, PeriodMs});
    const std::scoped_lock Guard(FState->Lock);
    if (FGate.IsClosed() || !FState->EnsureAlarm(Arming->Due))
        return false;
    FState->Arming.swap(Arming);
    return true;
}

void TWaitableTimer::Cancel() {
    std::shared_ptr<TState::TArming> Cancelled;
    const std::scoped_lock Guard(FState->Lock);
    FState->Arming.swap(Cancelled);
}

void TWaitableTimer::Close() {
    FGate.Close();
    Cancel();
}

} // namespace Vantrel
