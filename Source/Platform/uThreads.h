// Threads that serve a queue of calls, and events. Every operation here is safe on any thread.
#pragma once

#include "uClock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace Vantrel {

using TCall = std::function<void()>;

// The main thread is the one that started the process; windows and the message loop belong to it.
bool IsMainThread();
std::int64_t CurrentThreadId();
std::int64_t MainThreadId();
int ProcessThreadCount();

// Calls in the order posted, and alarms on the platform clock.
class TCallQueue {
public:
    TCallQueue();
    ~TCallQueue();
    TCallQueue(const TCallQueue&) = delete;
    TCallQueue& operator=(const TCallQueue&) = delete;

    // False once the queue is closed. The owner only serves to discard the call.
    bool Post(TCall Call, const void* Owner = nullptr);
    // Runs the call at or after Due. Alarms run by due time, and in the order set when that is equal.
    bool PostAt(TTicks Due, TCall Call, const void* Owner = nullptr);
    // Drops the owner's calls and alarms that have not started.
    void Discard(const void* Owner);

    // The next call that is ready, or an empty one. For a thread with a loop of its own.
    TCall Take();
    std::size_t ReadyCount() const;
    std::optional<TTicks> NextAlarm() const;

    // Serves the queue until it is closed and empty. A call that throws is reported to the debugger output.
    void Run();
    // Takes no more calls and drops the alarms.
    void Close();

    // True when no queue of the process has a call ready or running on its thread.
    static bool AllIdle();
    // Makes every waiting thread look at the clock again.
    static void WakeAll();

private:
    struct TState;
    std::unique_ptr<TState> FState;
};

enum class TThreadPriority { Normal, Highest };

// A queue with its own thread, or several.
class TCallThread : public TCallQueue {
public:
    // The priority is a wish: the system grants it only to a process with the right.
    explicit TCallThread(std::string_view Name, TThreadPriority Priority = TThreadPriority::Normal,
                         int Threads = 1);
    ~TCallThread();

    bool IsCurrent() const;
    // Runs what was posted, then ends the threads. Not to be called from one of them.
    void Stop();

private:
    struct TThreads;
    std::unique_ptr<TThreads> FThreads;
};

// An event that stays set once it has been set.
class TEvent {
public:
    TEvent();
    ~TEvent();
    TEvent(const TEvent&) = delete;
    TEvent& operator=(const TEvent&) = delete;

    void SetEvent();
    bool IsSet() const;

    void Wait() const;
    // Whether the event was set. The limit is real time: it paces a waiting loop and is no timer.
    bool WaitFor(int MSecs) const;

private:
    struct TState;
    std::unique_ptr<TState> FState;
};

} // namespace Vantrel
