// simhost: the stand-in host as a program.

#include "uSimCommandLine.h"
#include "uSimHome.h"
#include "uSimPlugIn.h"

#ifdef VANTREL_WINDOWS
#include "uWorkstation.h"
#endif

#include <atomic>
#include <csignal>
#include <cstdio>

namespace Vantrel::Sim {
namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;
constexpr int PollMs = 20;

std::atomic<bool> StopRequested{false};

// Ctrl+C and a polite kill end the host in order, so that the library saves what it holds.
void CatchStopSignals() {
    for (const int Signal : {SIGINT, SIGTERM})
        std::signal(Signal, [](int) { StopRequested = true; });
}

void RunWithoutWindows(TSimHost& Host) {
    const TPlugIn PlugIn(Host);
    Host.Market().Start();
    std::printf("simhost is running on %s; Ctrl+C stops it.\n", Host.Home().c_str());
    std::fflush(stdout);
    for (const TEvent Never; !StopRequested; Never.WaitFor(PollMs))
        ProcessMessages();
}

void Run(const TCommandLine& Line) {
    const THomeClaim Claim(Line.Host.Home);
    CatchStopSignals();
    TSimHost Host(Line.Host);
    const TLogFile BusinessLog(Host.Services().BusinessLog(), Host.Home(), "Business");
    const TLogFile DebugLog(Host.Services().DebugLog(), Host.Home(), "Debug");
#ifdef VANTREL_WINDOWS
    if (HasDisplay())
        return RunWorkstation(Host, [] { return StopRequested.load(); });
#endif
    RunWithoutWindows(Host);
}

int Main(const TStrings& Arguments) try {
    const TCommandLine Line = ParseCommandLine(Arguments);
    if (Line.Help)
        std::fputs(UsageText().c_str(), stdout);
    else
        Run(Line);
    return 0;
} catch (const std::exception& Error) {
    std::fprintf(stderr, "simhost: %s\n", Error.what());
    return dynamic_cast<const EUsageError*>(&Error) ? ExitUsage : ExitFailure;
}

} // namespace
} // namespace Vantrel::Sim

int main(int Count, char** Arguments) {
    return Vantrel::Sim::Main({Arguments + 1, Arguments + Count});
}
