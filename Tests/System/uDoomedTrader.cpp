/*
 * Starts this program again as a child that trades on a given home, and follows it through a pipe
 * until SIGKILL ends it. In the child, DoomedTraderMain reports the last returned order after each
 * step, and at a seeded step SealFate arms one way to die. Three of the ways count EventsLeft down
 * to 0, one sets a file size limit, and one asks the parent for the kill. In the parent,
 * TradeUntilKilled keeps the last number reported and checks how the child ended.
 */
#include "uDoomedTrader.h"

#include "uTradingDay.h"

#include <sqlite3.h>

#include <atomic>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Vantrel::System {
namespace {

// The child writes whole numbers to this descriptor: the last order that has returned, or KillMe.
constexpr int ReportDescriptor = 100;
constexpr int KillMe = -1;
// This bounds the wait for each single report, not the whole run of the child.
constexpr int LongestSilenceMs = 120'000;
// The fatal step is 150 at the latest, which leaves at least 1850 steps for the armed event to
// come.
constexpr int MostSteps = 2000;

void Report(int Number) {
    if (write(ReportDescriptor, &Number, sizeof Number) != sizeof Number)
        throw EOSError("The parent has gone");
}

// SIGKILL cannot be handled, so no destructor runs and no buffer is flushed. The parameter lets
// this serve as a signal handler, and the loop keeps the promise not to return.
[[noreturn]] void Die(int = 0) {
    kill(getpid(), SIGKILL);
    for (;;)
        pause();
}

// A replaced system call has nowhere else to keep its count. It never comes to 0 until it has been set.
std::atomic<int> EventsLeft = 0;

// The decrement is atomic, so just one thread sees the 0. Before the count is set it merely runs
// below zero.
void CountDown() {
    if (--EventsLeft == 0)
        Die();
}

// It counts before it writes: with 3 events left, two more writes reach the files and the third
// does not.
ssize_t CountedWrite(int Descriptor, const void* Bytes, std::size_t Size, off_t Offset) {
    CountDown();
    return pwrite(Descriptor, Bytes, Size, Offset);
}

void CountDatabaseWrites() {
    sqlite3_vfs* Files = sqlite3_vfs_find(nullptr);
    // Which of the two names SQLite calls depends on how it was built, so both are replaced.
    for (const char* Name : {"pwrite", "pwrite64"})
        Files->xSetSystemCall(Files, Name, reinterpret_cast<sqlite3_syscall_ptr>(&CountedWrite));
}

// The system stops a write at the limit, and signals the attempt to go on.
void DieAtFileSize(std::int64_t Size) {
    std::signal(SIGXFSZ, Die);
    const rlimit Limit{static_cast<rlim_t>(Size), static_cast<rlim_t>(Size)};
    setrlimit(RLIMIT_FSIZE, &Limit);
}

void SealFate(TKillMoment Moment, THostRig& Rig, Sim::TChance& Chance) {
    switch (Moment) {
    case TKillMoment::AfterACall:
        // A push would store what its placing call had left unsaved.
        Rig.Exchange().Pushes().Hold();
        EventsLeft = Chance.Whole(4, 12);
        break;
    case TKillMoment::WithinAThread:
        // Set before the listener is added, so that its first line already counts towards the
        // kill.
        EventsLeft = Chance.Whole(1, 400);
        Rig.Services().DebugLog().Listen([](const Sim::TLogLine&) { CountDown(); });
        break;
    case TKillMoment::WithinACommit: EventsLeft = Chance.Whole(1, 100); break;
    case TKillMoment::WithinASave: {
        Sim::TParamFiles& Files = Rig.Services().ParamFiles();
        // The new file is cut at 50 to 99 percent of the present one's size: 20000 bytes and a
        // draw of 75 give 15000. The limit is set only once a save begins.
        const std::int64_t Size = FileSize(Files.FileNameOf("Basis.xml")) * Chance.Whole(50, 99) / 100;
        Files.InterceptSaves([Size] { DieAtFileSize(Size); });
        break;
    }
    case TKillMoment::FromOutside: Report(KillMe); break;
    }
}

pid_t StartChild(const std::string& Home, unsigned Seed, int Reports) {
    // Arguments only points into these strings, so they must stay unchanged until the child has
    // been spawned.
    TStrings Words{"/proc/self/exe", std::string(DoomedTraderSwitch), Home, IntToStr(Seed)};
    std::vector<char*> Arguments;
    for (std::string& Word : Words)
        Arguments.push_back(Word.data());
    Arguments.push_back(nullptr);

    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_adddup2(&Actions, Reports, ReportDescriptor);
    pid_t Child = 0;
    const int Error = posix_spawn(&Child, Arguments.front(), &Actions, nullptr, Arguments.data(), environ);
    posix_spawn_file_actions_destroy(&Actions);
    if (Error != 0)
        throw EOSError("Cannot start the child");
    return Child;
}

// Reads until the child has gone. Empty when it fell silent instead.
std::optional<int> FollowChild(pid_t Child, int Reports, unsigned Seed) {
    int LastReturned = 0;
    for (pollfd Wanted{Reports, POLLIN, 0}; poll(&Wanted, 1, LongestSilenceMs) > 0;) {
        int Number = 0;
        // A read that comes up short means that the pipe has ended, which happens once no process
        // holds its writing end.
        if (read(Reports, &Number, sizeof Number) != sizeof Number)
            return LastReturned;
        if (Number == KillMe) {
            usleep(static_cast<useconds_t>(Sim::TChance(Seed, "microseconds").Whole(0, 5000)));
            // The loop goes on after the kill, so reports still in the pipe are counted too.
            kill(Child, SIGKILL);
        } else {
            LastReturned = Number;
        }
    }
    kill(Child, SIGKILL);
    return std::nullopt;
}

} // namespace

int TradeUntilKilled(const std::string& Home, unsigned Seed) {
    int Pipe[2];
    if (pipe(Pipe) != 0)
        throw EOSError("Cannot make a pipe");
    const pid_t Child = StartChild(Home, Seed, Pipe[1]);
    // Without this the parent would hold a writing end itself, and FollowChild would never see the
    // pipe end.
    close(Pipe[1]);
    const std::optional<int> LastReturned = FollowChild(Child, Pipe[0], Seed);
    close(Pipe[0]);

    int Status = 0;
    waitpid(Child, &Status, 0);
    // This comes before the look at the status, because a hung child was also ended by SIGKILL and
    // would pass for a proper kill.
    if (!LastReturned)
        throw Exception("The child hung");
    if (!WIFSIGNALED(Status) || WTERMSIG(Status) != SIGKILL)
        throw Exception(Format("The child was not killed, but ended with the status %d", Status));
    return *LastReturned;
}

int DoomedTraderMain(const std::string& Home, unsigned Seed) {
    const TKillMoment Moment = KillMomentOf(Seed);
    // The calls are replaced before the day is set up, and the writes of the eve only take the
    // count below zero.
    if (Moment == TKillMoment::WithinACommit)
        CountDatabaseWrites();
    TTradingDay Day({.DebugLog = Moment == TKillMoment::WithinAThread, .Seed = Seed, .Home = Home});
    Day.TradeTheEve();
    Day.StartNextDay();

    Sim::TChance Chance(Seed, "kill");
    const int FatalStep = Chance.Whole(20, 150);
    for (int Step = 0; Step < MostSteps; ++Step) {
        if (Step == FatalStep)
            SealFate(Moment, Day.Rig(), Chance);
        const int Before = Day.LastReturnedOrder();
        Day.Step();
        Day.AwaitTimers();
        Report(Day.LastReturnedOrder());
        // The number is reported before the count, so the parent knows of the order even when this
        // kills. A step counts once, however many orders it placed.
        if (Moment == TKillMoment::AfterACall && Day.LastReturnedOrder() > Before)
            CountDown();
    }
    return EXIT_FAILURE;
}

} // namespace Vantrel::System
