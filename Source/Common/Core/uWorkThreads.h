// The library's background threads. Any thread may queue work; what the work throws goes to the debug log.
//
// A unit that needs a thread of its own names it with a class:
//
//     class TBookThread final : public TAPCWorkThread {
//     public:
//         TBookThread() : TAPCWorkThread("book", TThreadPriority::Highest) {}
//     };
//     QueueAPCProc(TAPCWorkThread::ThreadOfClass<TBookThread>(), FGate.Guard([this] { Drain(); }));
//
// Queued work can outlive whoever queued it, so it holds a Ref or stands behind a gate.
#pragma once

#include "uThreads.h"

#include <memory>
#include <typeindex>

namespace Vantrel {

class TAPCWorkThread;
using TThreadHandle = std::shared_ptr<TAPCWorkThread>;

// Runs its work one item at a time, in the order queued.
class TAPCWorkThread : public TCallThread {
public:
    using TCallThread::TCallThread;

    // The class's one thread, started on first use. Null once the library has stopped.
    template <class T>
    static TThreadHandle ThreadOfClass() {
        return FindOrStart(typeid(T), []() -> TThreadHandle { return std::make_shared<T>(); });
    }

    // Queues to the timer-callback thread.
    static bool QueueWork(TCall Work);

    static void AllowAll();
    // Ends every thread after the work that was queued to it.
    static void StopAll();

private:
    static TThreadHandle FindOrStart(std::type_index Class, TThreadHandle (*Start)());
};

// False when there is no thread or it has stopped.
bool QueueAPCProc(const TThreadHandle& Thread, TCall Work);

// Only counts time, so that a slow callback delays no other timer's expiry.
class TWorkThreadTimer final : public TAPCWorkThread {
public:
    TWorkThreadTimer() : TAPCWorkThread("timer") {}
};

// Runs every timer's callback and the work of QueueWork.
class TWorkThreadWoker final : public TAPCWorkThread {
public:
    TWorkThreadWoker() : TAPCWorkThread("timer callback") {}
};

// Work that may run beside other work, in any order.
class TThreadPool final : public TAPCWorkThread {
public:
    TThreadPool() : TAPCWorkThread("pool", TThreadPriority::Normal, 4) {}

    static bool QueueUserWorkItem(TCall Work);
};

} // namespace Vantrel
