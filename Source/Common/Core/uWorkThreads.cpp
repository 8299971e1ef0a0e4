#include "uWorkThreads.h"

#include "uLogs.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace Vantrel {
namespace {

struct TRunningThread {
    std::type_index Class;
    TThreadHandle Thread;
};

// Not a singleton: the threads must outlast every singleton's ShutDown and end before the first is freed.
struct TThreadTable {
    std::mutex Lock;
    std::vector<TRunningThread> Running;
    bool MayStart = false;

    // Even a host that unloads the library without clearing the singletons is left with no thread in it.
    ~TThreadTable() { TAPCWorkThread::StopAll(); }
};
constinit TThreadTable Table;

} // namespace

TThreadHandle TAPCWorkThread::FindOrStart(std::type_index Class, TThreadHandle (*Start)()) {
    const std::scoped_lock Guard(Table.Lock);
    const auto Found = std::ranges::find(Table.Running, Class, &TRunningThread::Class);
    if (Found != Table.Running.end())
        return Found->Thread;
    return Table.MayStart ? Table.Running.emplace_back(TRunningThread{Class, Start()}).Thread : nullptr;
}

bool TAPCWorkThread::QueueWork(TCall Work) {
    return QueueAPCProc(ThreadOfClass<TWorkThreadWoker>(), std::move(Work));
}

void TAPCWorkThread::AllowAll() {
    const std::scoped_lock Guard(Table.Lock);
    Table.MayStart = true;
}

void TAPCWorkThread::StopAll() {
    std::unique_lock Guard(Table.Lock);
    Table.MayStart = false;
    auto Stopping = Table.Running;
    Guard.unlock();

    // The others hand their follow-up work to the timer-callback thread, so it goes last.
    std::ranges::stable_partition(Stopping,
                                  [](const auto& Entry) { return Entry.Class != typeid(TWorkThreadWoker); });
    for (const TRunningThread& Entry : Stopping)
        Entry.Thread->Stop();

    Guard.lock();
    Stopping = std::exchange(Table.Running, {});
    Guard.unlock();
}

bool QueueAPCProc(const TThreadHandle& Thread, TCall Work) {
    return Thread && Thread->Post([Work = std::move(Work)] {
        try {
            if (Work)
                Work();
        } catch (const std::exception& Error) {
            DebugLog("uWaitableTimer.QueueAPCProc", Error.what());
        }
    });
}

bool TThreadPool::QueueUserWorkItem(TCall Work) {
    return QueueAPCProc(ThreadOfClass<TThreadPool>(), std::move(Work));
}

} // namespace Vantrel
