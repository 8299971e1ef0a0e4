#include "uContnrs.h"
#include "uEventList.h"
#include "uHostTest.h"
#include "uLogs.h"
#include "uSystemConst.h"
#include "uWaitableTimer.h"
#include "uWorkThreads.h"

#include <latch>
#include <thread>

namespace Vantrel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class TCoreTest : public THostTest {};

// Runs the work on several threads that start together.
void Race(const std::function<void(int)>& Work, int Threads = 4) {
    std::latch Start(Threads);
    std::vector<std::jthread> Racers;
    for (int Index = 0; Index < Threads; ++Index)
        Racers.emplace_back([&, Index] {
            Start.arrive_and_wait();
            Work(Index);
        });
}

template <char... Name>
class TTraced final : public TSingleton {
    static constexpr char Letters[] = {Name..., '\0'};

public:
    static constexpr std::string_view ClassName = Letters;

    ~TTraced() override { DebugLog("freed", ClassName); }

private:
    void AfterCreate() override { DebugLog("created", Instance<TTraced>().ClassName); }
    void ShutDown() override {
        TAPCWorkThread::QueueWork([] { DebugLog("drained", ClassName); });
    }
};

TEST_F(TCoreTest, SingletonsAreMadeOnceAndEndInDescendingOrderAfterTheirWork) {
    using TA = TTraced<'X', 'a'>;
    TSingleton::Instance<TTraced<'X', 'B'>>();
    Race([](int) { TSingleton::Instance<TA>(); });
    TSingleton::Instance<TTraced<'X', 'C'>>();
    EXPECT_THROW((TSingleton::Instance<TTraced<'X', 'A'>>()), Exception);
    StopLibrary();

    TStrings Trace;
    for (const auto& Line : DebugLines("X"))
        Trace.push_back(Line.Source + " " + Line.Text);
    EXPECT_THAT(Trace, ElementsAre("created XB", "created Xa", "created XC", "drained XC", "drained XB",
                                   "drained Xa", "freed XC", "freed XB", "freed Xa"));
    EXPECT_THROW(TSingleton::Instance<TA>(), ENoRegistry);
    EXPECT_FALSE(TAPCWorkThread::QueueWork([] {}));
}

TEST_F(TCoreTest, FoldersAreCreatedWhenRead) {
    ForceDirectories(Home() + "dll");
    EXPECT_EQ(GetSystemConst().AppDLLPath(), Home() + "dll/");
    EXPECT_EQ(GetSystemConst().UpdateHistoryFile(), Home() + "Params/UpdateHistory.htm");
    EXPECT_TRUE(DirectoryExists(Home() + "Params"));
}

TEST_F(TCoreTest, TheBusinessLogIsAskedForUntilTheHostOffersIt) {
    Loader().SetOffered(HostExport::LogList, false);
    EXPECT_FALSE(TBizLogEntry::Instance().GetLogList());
    Loader().SetOffered(HostExport::LogList, true);
    ReportFailure("磁盘已满");
    EXPECT_TRUE(Logged("磁盘已满"));
}

TEST(LockedList, KeepsOrderAndRefusesNothingness) {
    int A = 0, B = 0, C = 0;
    TLockedList<int*> Source, Target;
    EXPECT_EQ(Source.Add(nullptr), -1);
    Source.Add(&B);
    EXPECT_EQ(Source.Add(&A, false), 0);
    Target.Add(&B);
    EXPECT_EQ(Target.Add(&C), 1);
    Target.Assign(Source);
    EXPECT_THAT(Target.Snapshot(), ElementsAre(&B, &C, &A));
    EXPECT_EQ(Target.Remove(&C), 1);
    EXPECT_EQ(Target.Find(2), nullptr);
    EXPECT_THROW(Target.Get(2), EListError);
}

TEST_F(TCoreTest, ABroadcastSurvivesHandlersThatThrowOrUnsubscribe) {
    const auto Events = Make<TEventList>();
    std::string Calls;
    TEventMethod Self;
    auto First = [&](IInterface*) { Calls += '1'; };
    auto Victim = [&](IInterface*) { Calls += '2'; };
    auto Thrower = [&](IInterface*) { throw Exception("broken"); };
    auto Remover = [&](IInterface*) {
        Calls += '4';
        Events->Unsubscribe(Self);
        Events->Unsubscribe(TEventMethod::Of(Victim));
    };
    Self = TEventMethod::Of(Remover);
    for (const auto& Method :
         {TEventMethod::Of(First), TEventMethod::Of(Victim), TEventMethod::Of(Thrower), Self})
        Events->Subscribe(nullptr, Method);
    EXPECT_EQ(Events->Subscribe(nullptr, TEventMethod::Of(First)), 0);
    EXPECT_EQ(Events->Subscribe(&Calls, TEventMethod::Of(First)), 4);

    Events->Notify(nullptr);
    EXPECT_EQ(Calls, "141");
    EXPECT_TRUE(DebugLogged("BroadCast Error: broken"));
    EXPECT_EQ(Events->Unsubscribe(TEventMethod::Of(First)), 2);
    EXPECT_EQ(Events->Unsubscribe(Self), -1);
}

TEST_F(TCoreTest, ThreadsThatAskAtOnceGetOneServiceThread) {
    std::array<TThreadHandle, 4> Handles;
    Race([&](int Index) { Handles[Index] = TAPCWorkThread::ThreadOfClass<TWorkThreadWoker>(); });
    EXPECT_THAT(Handles, testing::Each(Handles[0]));

    TAPCWorkThread::QueueWork([] { throw Exception("broken"); });
    Settle();
    EXPECT_EQ(DebugLines("broken").at(0).Source, "uWaitableTimer.QueueAPCProc");
}

TEST_F(TCoreTest, ArmingATimerAgainReplacesItsExpiry) {
    std::string Calls;
    TWaitableTimer Timer;
    Timer.SetTimer(100, 0, [&] { Calls += "early"; });
    Timer.SetTimer(300, 0, [&] { Calls += "later"; });
    Pass(250);
    EXPECT_EQ(Calls, "");
    Pass(1000);
    EXPECT_EQ(std::exchange(Calls, ""), "later");

    Timer.SetTimer(5000, 0, [&] { Calls += "late"; });
    Timer.SetTimer(150, 100, [&] { Calls += '.'; });
    Pass(350);
    Timer.Cancel();
    Pass(6000, 500);
    EXPECT_EQ(Calls, "...");
}

TEST_F(TCoreTest, ACallbackThatThrowsOrEndsItsTimerStopsNoOther) {
    std::string Output;
    SetDebugOutput([&](std::string_view Text) { Output += Text; });
    const TFinally Restore([] { SetDebugOutput({}); });
    TWaitableTimer Failing;
    auto Ending = std::make_unique<TWaitableTimer>();
    Failing.SetTimer(50, 0, [] { throw Exception("broken"); });
    Ending->SetTimer(100, 100, [&] { Ending.reset(); });
    Pass(300);
    EXPECT_THAT(Output, HasSubstr("Msg: TimerQueueAPCWorkingProc Error: broken"));
    EXPECT_FALSE(Ending);
}

} // namespace
} // namespace Vantrel
