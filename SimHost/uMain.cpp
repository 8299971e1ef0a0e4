// simhost: the stand-in host as a program.

#include "uSimCommandLine.h"
#include "uSimHome.h"
#include "uSimPlugIn.h"

#ifdef VANTREL_WINDOWS
#include "uDemo.h"
#include "uWorkstation.h"
#endif

#include <atomic>
#include <csignal>
#include <cstdio>

namespace Vantrel::Sim {
namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

// The signal handler only sets this; the loops that poll it do the actual ending, outside the
// handler.
std::atomic<bool> StopRequested{false};

// Ctrl+C and a polite kill end the host in order, so that the library saves what it holds.
void CatchStopSignals() {
    for (const int Signal : {SIGINT, SIGTERM})
        std::signal(Signal, [](int) { StopRequested = true; });
}

#ifdef VANTREL_WINDOWS

bool MustStop() {
    return StopRequested;
}

void PrintLine(std::string_view Text) {
    // A string_view need not end in a null, so its length is passed as the precision.
    std::printf("%.*s\n", static_cast<int>(Text.size()), Text.data());
    std::fflush(stdout);
}

int Demonstrate(const TCommandLine& Line) {
    if (!Line.Demo)
        PrintLine("There is no display, so this is the demo.\n");
    const TDesktop Desktop(TScreen::None);
    return RunDemo({.Host = Line.Host, .Print = PrintLine, .MustStop = MustStop}) ? 0 : ExitFailure;
}

void Serve(TSimHost& Host) {
    RunWorkstation(Host, MustStop);
}

#else

void Serve(TSimHost& Host) {
    constexpr int PollMs = 20;
    const TPlugIn PlugIn(Host);
    Host.Market().Start();
    std::printf("simhost is running on %s; Ctrl+C stops it.\n", Host.Home().c_str());
    std::fflush(stdout);
    // Nothing signals this event, so waiting on it is a pause of up to 20 ms between rounds of
    // messages; a stop request is noticed at the next round.
    for (const TEvent Never; !StopRequested; Never.WaitFor(PollMs))
        ProcessMessages();
}

#endif

int Run(const TCommandLine& Line) {
    CatchStopSignals();
    // A limit on the size of files then fails the write, as a full disk does.
    std::signal(SIGXFSZ, SIG_IGN);
#ifdef VANTREL_WINDOWS
    if (Line.Demo || !HasDisplay())
        return Demonstrate(Line);
#else
    if (Line.Demo)
        throw EUsageError("--demo needs the windows, which this build lacks");
#endif
    // Locals end in reverse order: the logs go while the host still exists, and the claim on the
    // home goes last.
    const THomeClaim Claim(Line.Host.Home);
    TSimHost Host(Line.Host);
    const TLogFile BusinessLog(Host.Services().BusinessLog(), Host.Home(), "Business");
    const TLogFile DebugLog(Host.Services().DebugLog(), Host.Home(), "Debug");
    Serve(Host);
    return 0;
}

// When the handler runs, unwinding has already ended the host and its logs. A usage error returns
// 2, any other standard exception 1.
int Main(const TStrings& Arguments) try {
    const TCommandLine Line = ParseCommandLine(Arguments);
    if (!Line.Help)
        return Run(Line);
    std::fputs(UsageText().c_str(), stdout);
    return 0;
} catch (const std::exception& Error) {
    std::fprintf(stderr, "simhost: %s\n", Error.what());
    return dynamic_cast<const EUsageError*>(&Error) ? ExitUsage : ExitFailure;
}

} // namespace
} // namespace Vantrel::Sim

int main(int Count, char** Arguments) {
    // The two pointers form a range that leaves out the program's name: for "simhost --demo" Count
    // is 2 and the list holds just "--demo".
    return Vantrel::Sim::Main({Arguments + 1, Arguments + Count});
}
