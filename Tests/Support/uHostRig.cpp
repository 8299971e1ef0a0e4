/*
 * Brings up clock, host and library in that order and takes the library down before the host.
 * FLibraryRuns lets StartLibrary and StopLibrary be called in any state, so a test may stop the
 * library itself and the destructor or Restart then skips that step.
 */
#include "uHostRig.h"

#include "uErrors.h"
#include "uModuleFrame.h"
#include "uSimPace.h"

namespace Vantrel {

THostRig::THostRig(const TRigOptions& Options) : FOptions(Options) {
    if (Options.Home.empty())
        FHome.emplace();
    if (Options.ManualClock)
        FClock.emplace(StartDate() + StartTime);
    StartHost(Options.Day.IsEmpty() ? StartDate() : Options.Day);
}

// The library must stop while the host still stands. The members then go in reverse order: host,
// clock and last the temporary home.
THostRig::~THostRig() {
    StopLibrary();
}

void THostRig::StartHost(TDateTime Day) {
    // The time of the given day is dropped, so 15:30 becomes 10:00. An empty day, as from a plain
    // Restart, leaves the clock where it was.
    if (!Day.IsEmpty())
        Clock::SetNow(Day.Date() + StartTime);
    FHost.emplace(Sim::THostOptions{.Home = Home(), .Seed = FOptions.Seed, .DebugLog = FOptions.DebugLog});
    if (FOptions.StartLibrary)
        StartLibrary();
}

void THostRig::StartLibrary() {
    // The flag is set before the start, so a second call does nothing.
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
    return Sim::WaitUntil(Condition, LimitMs);
}

void THostRig::Settle() {
    Sim::Settle();
}

void THostRig::Pass(std::int64_t MSecs, int StepMs) {
    Sim::Pass(MSecs, StepMs);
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
