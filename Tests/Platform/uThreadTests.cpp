/*
 * Exercises object lifetime, call gates, worker threads, clocks and main-thread messages under
 * orderings that can deadlock or lose calls. The test body runs on the main thread, so work that a
 * worker sends there moves on while the test pumps messages, through Settle, a toolkit or a
 * waiting Close. Tests under TManualClock advance the time themselves and then call Settle before
 * they look at a result.
 */
#include "uDelegates.h"
#include "uErrors.h"
#include "uMessages.h"
#include "uThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace Vantrel {
namespace {

// Pumping and checking have to alternate, because a queued call may itself be waiting for the main
// thread, and the queues would then never become idle.
void Settle() {
    do
        ProcessMessages();
    while (!TCallQueue::AllIdle());
}

class IPart : public virtual IInterface {
public:
    static constexpr TGuid IID{"{11111111-2222-3333-4444-5555AAAA00FF}"};
};

// Shares the GUID of IPart, as some of the engines' interfaces do.
class ITwin : public virtual IInterface {
public:
    static constexpr TGuid IID = IPart::IID;
};

class TPart : public TInterfacedObject, public virtual IPart {};

class TWhole : public TInterfacedObject {
public:
    TWhole(std::string& Trace, bool FailToStart) : FTrace(Trace), FFailToStart(FailToStart) {}
    ~TWhole() override { FTrace += "destroyed"; }

    Ref<IInterface> QueryInterface(const TGuid& Wanted) override {
        return Wanted == IPart::IID ? Make<TPart>() : nullptr;
    }

private:
    void AfterConstruction() override {
        FTrace += "started,";
        // The failure comes after the trace entry and while Make is still running, yet the object
        // must be stopped and destroyed as usual.
        Assert(!FFailToStart, "failed");
    }
    void BeforeDestruction() override {
        // Takes and drops a reference while the object is already ending. If that started the end
        // again, the trace would show "stopped" twice.
        const Ref<TWhole> Temporary(this);
        FTrace += "stopped,";
    }

    std::string& FTrace;
    bool FFailToStart;
};

TEST(Interfaces, AnObjectEndsOnceAndAnswersByType) {
    std::string Trace;
    auto Whole = Make<TWhole>(Trace, false);
    EXPECT_TRUE(Supports<IPart>(Whole));
    // TWhole answers this GUID with a TPart, which is no ITwin, so Supports has to check the type
    // as well as the GUID.
    EXPECT_FALSE(Supports<ITwin>(Whole));
    Whole = nullptr;
    EXPECT_EQ(std::exchange(Trace, ""), "started,stopped,destroyed");

    EXPECT_THROW(Make<TWhole>(Trace, true), EAssertionFailed);
    EXPECT_EQ(Trace, "started,stopped,destroyed");
    EXPECT_EQ(GUIDToString(IPart::IID), "{11111111-2222-3333-4444-5555AAAA00FF}");
}

struct TListener {
    TCallGate Gate;
    TEvent Entered;
    bool Finished = false;

    // Needs the main thread, which is by then waiting in Close.
    int OnCall() {
        Entered.SetEvent();
        // The loop ends once Close has marked the gate, which must therefore happen before Close
        // starts to wait.
        while (!Gate.IsClosed()) {
        }
        Synchronize([] {});
        Finished = true;
        return 1;
    }

    int OnLastCall() {
        Gate.Close();
        return 2;
    }
};

TEST(CallGate, CloseWaitsForARunningCallAndAdmitsNoMore) {
    TListener Listener;
    const auto Handler = Listener.Gate.Bind<&TListener::OnCall>(&Listener);
    EXPECT_EQ(Handler, Delegate<&TListener::OnCall>(&Listener));
    EXPECT_NE(Handler, Delegate<&TListener::OnLastCall>(&Listener));

    TCallThread Thread("caller");
    Thread.Post([&] { Handler(); });
    // Without this wait the gate could close before the call got in, and OnCall would never run.
    Listener.Entered.Wait();
    Listener.Gate.Close();
    EXPECT_TRUE(Listener.Finished);
    EXPECT_EQ(Handler(), 0);
}

TEST(CallGate, AHandlerMayCloseItsOwnGate) {
    TListener Listener;
    const auto Handler = Listener.Gate.Bind<&TListener::OnLastCall>(&Listener);
    EXPECT_EQ(Handler(), 2);
    EXPECT_EQ(Handler(), 0);
}

// Handlers on two threads that both close, neither waiting for the other.
TEST(CallGate, HandlersOnTwoThreadsMayCloseAtOnce) {
    TCallGate Gate;
    std::atomic<int> Inside = 0;
    TEvent BothClosed;
    std::atomic<int> Closed = 0;
    const auto Handler = Gate.Guard([&] {
        ++Inside;
        // Both handlers are inside before either closes, so a Close that waited for the other
        // handler would hang.
        while (Inside < 2)
            std::this_thread::yield();
        Gate.Close();
        if (++Closed == 2)
            BothClosed.SetEvent();
    });
    TCallThread Threads("callers", TThreadPriority::Normal, 2);
    Threads.Post(Handler);
    Threads.Post(Handler);
    EXPECT_TRUE(BothClosed.WaitFor(10'000));
    Gate.Close();
}

TEST(CallThread, AlarmsFollowTheClockAndStopRunsWhatWasPosted) {
    const TManualClock Manual(EncodeDate(2024, 3, 7));
    std::vector<int> Ran;
    TCallThread Thread("worker");
    const TTicks Start = Clock::Ticks();
    // Posted out of order to show that the due time decides. At 199 the alarm for 100 has run, the
    // one for 200 has not, and the one for 50 was discarded by its tag.
    Thread.PostAt(Start + 200, [&] { Ran.push_back(200); });
    Thread.PostAt(Start + 100, [&] { Ran.push_back(100); });
    Thread.PostAt(
        Start + 50, [&] { Ran.push_back(50); }, &Ran);
    Thread.Discard(&Ran);

    TManualClock::Advance(199);
    Settle();
    EXPECT_EQ(Ran, std::vector{100});
    EXPECT_EQ(Clock::Now(), EncodeDate(2024, 3, 7).AddMSecs(199));

    Thread.Post([&] { Ran.push_back(0); });
    // Stop still runs the 0 that was posted but drops the alarm for 200, which is not yet due.
    Thread.Stop();
    EXPECT_EQ(Ran, (std::vector{100, 0}));
    EXPECT_FALSE(Thread.Post([] {}));
}

TEST(CallThread, AnAlarmFiresOnTheSystemClock) {
    TEvent Fired;
    TCallThread Thread("worker");
    const TTicks Due = Clock::Ticks() + 5;
    Thread.PostAt(Due, [&] { Fired.SetEvent(); });
    Fired.Wait();
    EXPECT_GE(Clock::Ticks(), Due);
}

TEST(Messages, ReachTheMainThreadAndNeverADeadWindow) {
    std::vector<unsigned> Seen;
    auto Window = std::make_unique<TMessageWindow>([&](const TMessage& Message) {
        EXPECT_TRUE(IsMainThread());
        Seen.push_back(Message.Msg);
        return Message.WParam * 2;
    });
    const TWindowHandle Handle = Window->Handle();

    TCallThread Thread("sender");
    Thread.Post([&] {
        EXPECT_EQ(SendMessage(Handle, {1, 21}), 42);
        EXPECT_THROW(Synchronize([] { throw Exception("refused"); }), Exception);
        PostMessage(Handle, {2});
    });
    Settle();
    // Still queued when the window goes, so it must be dropped.
    PostMessage(Handle, {3});
    Window.reset();
    Settle();
    EXPECT_EQ(Seen, (std::vector{1U, 2U}));
    EXPECT_FALSE(PostMessage(Handle, {4}));
}

// Like a real toolkit, it dispatches only when it has been woken, and takes many wakes for one.
struct TSleepyToolkit final : TToolkit {
    std::atomic<int> Wakes{0};

    TSleepyToolkit() { SetToolkit(this); }
    ~TSleepyToolkit() { SetToolkit(nullptr); }
    void Wake() override { ++Wakes; }
    void ShowException(const std::exception&) override {}
    void ProcessEvents() override {
        if (Wakes.exchange(0) > 0)
            DispatchMessages();
    }
};

TEST(Messages, ASentCallThatOpensAModalLoopHoldsUpNoOtherSender) {
    TSleepyToolkit Toolkit;
    std::string Trace;
    TCallThread Senders("senders", TThreadPriority::Normal, 2);
    for (int Sender = 0; Sender < 2; ++Sender) {
        Senders.Post([&] {
            Synchronize([&] {
                Trace += '(';
                Toolkit.ProcessEvents();
                Trace += ')';
            });
        });
    }
    // Both calls must be queued before the first dispatch.
    while (Toolkit.Wakes < 2) {
    }
    // This takes both wakes at once. The nested ProcessEvents inside the first call reaches the
    // second one only if the toolkit is woken again before the first call runs.
    Toolkit.ProcessEvents();
    EXPECT_EQ(Trace, "(())");
}

TEST(Messages, ABurstOfRequestsIsOneCall) {
    int Calls = 0;
    auto Merged = std::make_unique<TMergedCall>([&] { ++Calls; });
    for (int Round = 1; Round <= 2; ++Round) {
        Merged->Request();
        Merged->Request();
        Settle();
        EXPECT_EQ(Calls, Round);
    }
    Merged->Request();
    Merged.reset();
    Settle();
    EXPECT_EQ(Calls, 2);
}

TEST(Messages, AWindowTimerRepeatsUntilItsHandlerDestroysIt) {
    const TManualClock Manual(EncodeDate(2024, 3, 7));
    int Calls = 0;
    std::unique_ptr<TWindowTimer> Timer;
    Timer = std::make_unique<TWindowTimer>(100, [&] {
        if (++Calls == 2)
            Timer.reset();
    });
    Timer->SetEnabled(true);
    // The steps are 50 and the period is 100, so calls come at 100 and 200; the second destroys
    // the timer from inside its own handler.
    for (const int Expected : {0, 1, 1, 2, 2, 2}) {
        TManualClock::Advance(50);
        Settle();
        EXPECT_EQ(Calls, Expected);
    }
}

} // namespace
} // namespace Vantrel
