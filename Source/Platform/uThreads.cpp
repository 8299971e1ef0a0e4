/*
 * Serves queued calls and timed alarms on threads, and provides an event that stays set. Post and
 * PostAt fill a queue; Run takes one call at a time under the queue's lock and runs it outside.
 * Due alarms move behind the ready calls when a call is taken or the ready ones are counted. Every
 * queue registers in one process-wide list, through which AllIdle and WakeAll reach them all.
 * TCallThread runs Run on threads of its own, and its Stop closes the queue, waits until the last
 * thread has left Run and then joins them.
 */
#include "uThreads.h"

#include "uApplication.h"
#include "uErrors.h"
#include "uFiles.h"
#include "uMessages.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace Vantrel {
namespace {

const std::thread::id MainThread = std::this_thread::get_id();

struct TQueued {
    TCall Call;
    const void* Owner = nullptr;
};

// Every queue of the process. Its lock comes before a queue's.
struct TAllQueues {
    std::mutex Lock;
    std::vector<TCallQueue*> Queues;
    std::atomic<std::uint64_t> CallsStarted{0};
};

TAllQueues& AllQueues() {
    // Built on first use, so a queue that is itself a global finds it ready, whatever the order of
    // initialization, and is destroyed before it.
    static TAllQueues All;
    return All;
}

void RunReported(const TCall& Call) {
    try {
        Call();
    } catch (const std::exception& Error) {
        OutputDebugString(Error.what());
    }
}

void SetUpThisThread(const std::string& Name, TThreadPriority Priority) {
    constexpr std::size_t LongestName = 15;
    constexpr int HighestNiceness = -5;
    // Linux allows 15 bytes and a terminator; a longer name would be refused as a whole, not cut.
    pthread_setname_np(pthread_self(), Name.substr(0, LongestName).c_str());
    // Linux keeps niceness per thread, so passing the thread id changes this thread alone. If the
    // system refuses, the thread goes on as it was.
    if (Priority == TThreadPriority::Highest)
        setpriority(PRIO_PROCESS, static_cast<id_t>(CurrentThreadId()), HighestNiceness);
}

} // namespace

bool IsMainThread() {
    return std::this_thread::get_id() == MainThread;
}

std::int64_t CurrentThreadId() {
    return gettid();
}

std::int64_t MainThreadId() {
    return getpid();
}

int ProcessThreadCount() {
    return static_cast<int>(ListDirectory("/proc/self/task/").size());
}

// A call's captures may take any lock when they end, so a call is never destroyed under Lock.
struct TCallQueue::TState {
    std::mutex Lock;
    std::condition_variable Changed;
    std::deque<TQueued> Ready;
    // A multimap keeps equal keys in the order of insertion, which gives alarms of the same due
    // time their order.
    std::multimap<TTicks, TQueued> Alarms;
    int Running = 0;
    bool Closed = false;

    void CollectDueAlarms() {
        while (!Alarms.empty() && Alarms.begin()->first <= Clock::Ticks())
            Ready.push_back(std::move(Alarms.extract(Alarms.begin()).mapped()));
    }

    TCall TakeReady() {
        CollectDueAlarms();
        if (Ready.empty())
            return {};
        TCall Call = std::move(Ready.front().Call);
        Ready.pop_front();
        // Counted while the queue's lock is held, so once AllIdle finds the queue empty it also
        // sees the new count.
        AllQueues().CallsStarted.fetch_add(1, std::memory_order_relaxed);
        return Call;
    }

    void WaitForWork(std::unique_lock<std::mutex>& Guard) {
        // A manual clock does not move with real time, so a timed wait would tell nothing; WakeAll
        // ends this one. Otherwise an alarm at 5000 seen at 4200 limits the wait to 800 ms. Waking
        // early does no harm, as Run looks again.
        if (Alarms.empty() || TManualClock::IsActive())
            Changed.wait(Guard);
        else
            Changed.wait_for(Guard, std::chrono::milliseconds(Alarms.begin()->first - Clock::Ticks()));
    }
};

TCallQueue::TCallQueue() : FState(std::make_unique<TState>()) {
    const std::scoped_lock Guard(AllQueues().Lock);
    AllQueues().Queues.push_back(this);
}

TCallQueue::~TCallQueue() {
    const std::scoped_lock Guard(AllQueues().Lock);
    std::erase(AllQueues().Queues, this);
}

bool TCallQueue::Post(TCall Call, const void* Owner) {
    const std::scoped_lock Guard(FState->Lock);
    if (FState->Closed)
        return false;
    if (Call)
        FState->Ready.push_back({std::move(Call), Owner});
    FState->Changed.notify_one();
    return true;
}

bool TCallQueue::PostAt(TTicks Due, TCall Call, const void* Owner) {
    const std::scoped_lock Guard(FState->Lock);
    if (FState->Closed)
        return false;
    if (!Call)
        return true;
    const auto Alarm = FState->Alarms.emplace(Due, TQueued{std::move(Call), Owner});
    // Only a new earliest alarm shortens the wait. A thread that sleeps until 500 must wake for an
    // alarm at 300, but not for one at 700.
    if (Alarm == FState->Alarms.begin())
        FState->Changed.notify_one();
    return true;
}

void TCallQueue::Discard(const void* Owner) {
    // Declared before Guard and so destroyed after it: the captures end when the lock is already
    // released. A call that has been taken is in neither list and runs on.
    std::vector<TCall> Dropped;
    const auto Drop = [&](TQueued& Queued) {
        if (Queued.Owner == Owner)
            Dropped.push_back(std::exchange(Queued.Call, nullptr));
    };
    const std::scoped_lock Guard(FState->Lock);
    std::ranges::for_each(FState->Ready, Drop);
    std::ranges::for_each(FState->Alarms, [&](auto& Alarm) { Drop(Alarm.second); });
    std::erase_if(FState->Ready, [](const TQueued& Queued) { return !Queued.Call; });
    std::erase_if(FState->Alarms, [](const auto& Alarm) { return !Alarm.second.Call; });
}

TCall TCallQueue::Take() {
    const std::scoped_lock Guard(FState->Lock);
    return FState->TakeReady();
}

std::size_t TCallQueue::ReadyCount() const {
    const std::scoped_lock Guard(FState->Lock);
    FState->CollectDueAlarms();
    return FState->Ready.size();
}

std::optional<TTicks> TCallQueue::NextAlarm() const {
    const std::scoped_lock Guard(FState->Lock);
    return FState->Alarms.empty() ? std::nullopt : std::optional(FState->Alarms.begin()->first);
}

void TCallQueue::Run() {
    std::unique_lock Guard(FState->Lock);
    while (true) {
        if (TCall Call = FState->TakeReady()) {
            // Raised before the lock is released, so AllIdle cannot find the call neither ready
            // nor running.
            ++FState->Running;
            Guard.unlock();
            RunReported(Call);
            // Ends the captures outside the lock, and while the call still counts as running,
            // since they may post more work.
            Call = nullptr;
            Guard.lock();
            --FState->Running;
        } else if (FState->Closed) {
            return;
        } else {
            FState->WaitForWork(Guard);
        }
    }
}

void TCallQueue::Close() {
    std::multimap<TTicks, TQueued> Dropped;
    const std::scoped_lock Guard(FState->Lock);
    FState->Closed = true;
    Dropped.swap(FState->Alarms);
    FState->Changed.notify_all();
}

bool TCallQueue::AllIdle() {
    const auto IsIdle = [](const TCallQueue* Queue) {
        TState& State = *Queue->FState;
        const std::scoped_lock Guard(State.Lock);
        const bool AlarmDue = !State.Alarms.empty() && State.Alarms.begin()->first <= Clock::Ticks();
        return State.Running == 0 && State.Ready.empty() && !AlarmDue;
    };
    // Work can hop from a queue not yet looked at to one already passed. It cannot hide from two rounds in
    // which no call starts.
    TAllQueues& All = AllQueues();
    const std::scoped_lock Guard(All.Lock);
    const std::uint64_t Started = All.CallsStarted;
    // Say A is passed as idle, then a running call of B posts to A and ends, and B passes too. The
    // second round finds the call in A, or the count has risen because A started it.
    return std::ranges::all_of(All.Queues, IsIdle) && std::ranges::all_of(All.Queues, IsIdle) &&
           All.CallsStarted == Started;
}

void TCallQueue::WakeAll() {
    const std::scoped_lock Guard(AllQueues().Lock);
    for (const TCallQueue* Queue : AllQueues().Queues) {
        // A thread holds this lock from reading the clock until it waits, so the notice cannot
        // fall in between and be lost.
        const std::scoped_lock QueueGuard(Queue->FState->Lock);
        if (!Queue->FState->Alarms.empty())
            Queue->FState->Changed.notify_all();
    }
}

struct TCallThread::TThreads {
    std::vector<std::thread> Threads;
    std::vector<std::thread::id> Ids; // fixed after construction, so any thread may read them
    std::atomic<int> Alive{0};
    TEvent Ended;
    std::mutex JoinLock;
};

TCallThread::TCallThread(std::string_view Name, TThreadPriority Priority, int Threads)
    : FThreads(std::make_unique<TThreads>()) {
    // Set before any thread starts, or one that ends early would count down from zero. At least
    // one thread is needed, as only a thread leaving Run sets Ended.
    FThreads->Alive = Threads;
    for (int Index = 0; Index < Threads; ++Index) {
        const auto Serve = [this, Name = std::string(Name), Priority] {
            SetUpThisThread(Name, Priority);
            Run();
            if (--FThreads->Alive == 0)
                FThreads->Ended.SetEvent();
        };
        FThreads->Ids.push_back(FThreads->Threads.emplace_back(Serve).get_id());
    }
}

TCallThread::~TCallThread() {
    // The threads use both FThreads and the base queue, so they must be gone before either is
    // destroyed.
    Stop();
}

bool TCallThread::IsCurrent() const {
    // The system may give the id of an ended thread to a new one, so the ids mean nothing once
    // Ended is set.
    return !FThreads->Ended.IsSet() && std::ranges::count(FThreads->Ids, std::this_thread::get_id()) > 0;
}

void TCallThread::Stop() {
    Close();
    // Waits in steps of 1 ms, so that this thread keeps calling ServeSentCalls while the queue
    // runs out.
    while (!FThreads->Ended.WaitFor(1))
        ServeSentCalls();
    // With two callers, the first takes the threads and joins them; the second waits here and then
    // finds none.
    const std::scoped_lock Guard(FThreads->JoinLock);
    for (std::thread& Thread : std::exchange(FThreads->Threads, {}))
        Thread.join();
}

struct TEvent::TState {
    std::mutex Lock;
    std::condition_variable Changed;
    bool IsSet = false;
};

TEvent::TEvent() : FState(std::make_unique<TState>()) {}

TEvent::~TEvent() = default;

void TEvent::SetEvent() {
    const std::scoped_lock Guard(FState->Lock);
    FState->IsSet = true;
    // Notified under the lock, so a waiter cannot return and destroy the event before this call is
    // done with Changed.
    FState->Changed.notify_all();
}

bool TEvent::IsSet() const {
    const std::scoped_lock Guard(FState->Lock);
    return FState->IsSet;
}

void TEvent::Wait() const {
    std::unique_lock Guard(FState->Lock);
    FState->Changed.wait(Guard, [this] { return FState->IsSet; });
}

bool TEvent::WaitFor(int MSecs) const {
    std::unique_lock Guard(FState->Lock);
    return FState->Changed.wait_for(Guard, std::chrono::milliseconds(MSecs), [this] { return FState->IsSet; });
}

} // namespace Vantrel
