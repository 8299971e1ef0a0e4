#include "uHostRig.h"

#include "uErrors.h"
#include "uModuleFrame.h"

#include <chrono>
#include <thread>

namespace Vantrel {

THostRig::THostRig(const TRigOptions& Options) : FOptions(Options) {
    if (Options.ManualClock)
        FClock.emplace(StartDate() + StartTime);
    StartHost(StartDate());
}

THostRig::~THostRig() {
    StopLibrary();
}

void THostRig::StartHost(TDateTime Day) {
    if (!Day.IsEmpty())
        Clock::SetNow(Day.Date() + StartTime);
    FHost.emplace(Sim::THostOptions{.Home = Home(), .Seed = FOptions.Seed, .DebugLog = FOptions.DebugLog});
    if (FOptions.StartLibrary)
        StartLibrary();
}

void THostRig::StartLibrary() {
    if (!std::exchange(FLibraryRuns, true))
        StartModuleFrame();
}

void THostRig::StopLibrary() {
    if (!std::exchange(FLibraryRuns, false))
        return;
    StopModuleFrame();
    FHost->Drain();
}

void THostRig::RestartLibrary() {
    StopLibrary();
    StartLibrary();
}

void THostRig::Restart(TDateTime Day, const TCall& WhileDown) {
    StopLibrary();
    FHost.reset();
    if (WhileDown)
        WhileDown();
    StartHost(Day);
}

bool THostRig::WaitUntil(const std::function<bool()>& Condition, int LimitMs) {
    using namespace std::chrono;
    const auto Start = steady_clock::now();
    for (;;) {
        ProcessMessages();
        if (Condition())
            return true;
        const auto Waited = steady_clock::now() - Start;
        if (Waited > milliseconds(LimitMs))
            return false;
        // Most waits are over in microseconds; a long one should leave the processor to those it waits for.
        if (Waited < 200us)
            std::this_thread::yield();
        else
            std::this_thread::sleep_for(100us);
    }
}

void THostRig::Settle() {
    if (!WaitUntil(TCallQueue::AllIdle))
        throw Exception("The threads did not come to rest");
}

void THostRig::Pass(std::int64_t MSecs, int StepMs) {
    Assert(TManualClock::IsActive() && StepMs > 0, "Time passes only on the manual clock, and only forward");
    Settle();
    for (std::int64_t Left = MSecs; Left > 0; Left -= StepMs) {
        TManualClock::Advance(std::min<std::int64_t>(Left, StepMs));
        Settle();
    }
}

void THostRig::SendQuote(const TQuoteRec& Rec) {
    Market().SetQuote(Rec);
    Settle();
}

std::vector<Sim::TLogLine> THostRig::LogLines(std::string_view Fragment) {
    return Services().BusinessLog().Lines(Fragment);
}

TStrings THostRig::LogTexts(std::string_view Fragment) {
    TStrings Texts;
    for (Sim::TLogLine& Line : LogLines(Fragment))
        Texts.push_back(std::move(Line.Text));
    return Texts;
}

std::vector<Sim::TLogLine> THostRig::DebugLines(std::string_view Fragment) {
    return Services().DebugLog().Lines(Fragment);
}

void THostRig::ClearLogs() {
    Services().BusinessLog().Clear();
    Services().DebugLog().Clear();
}

} // namespace Vantrel
