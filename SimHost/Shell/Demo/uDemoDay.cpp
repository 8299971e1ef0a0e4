/*
 * Builds one host with its workstation, moves simulated time and turns failures into exceptions.
 * Errors from window handlers arrive through the exception listener and gather in FFailures; Pass
 * looks at that list after each stretch of time, and Await goes through Pass. So a failure shows
 * up at the end of a Pass, not where it occurred.
 */
#include "uDemoDay.h"

#include "uErrors.h"
#include "uSimPace.h"
#include "uToolkit.h"

namespace Vantrel::Sim {
namespace {

constexpr int ClockStepMs = 100;
constexpr int WarmUpMs = 1000;
constexpr int PatienceMs = 60'000;

} // namespace

TDemoDay::TDemoDay(const TDemoOptions& Options, const std::string& Home, TDateTime Start, TDemoReport& Report)
    : FOptions(Options), FReport(Report) {
    Clock::SetNow(Start);
    FHost = std::make_unique<TSimHost>(
        THostOptions{.Home = Home, .Seed = Options.Host.Seed, .DebugLog = Options.Host.DebugLog});
    if (Options.Arrange)
        Options.Arrange(*FHost);
    FWorkstation = std::make_unique<TWorkstation>(*FHost);

    // Nobody is there to close a box.
    FHost->Services().MessageBoxes().SetPresenter({});
    // The listener holds its own share of the list and does not refer to this object.
    SetExceptionListener([Failures = FFailures](std::string_view Text) { Failures->emplace_back(Text); });
    FWorkstation->OpenFrames();
    Pass(WarmUpMs);
}

TDemoDay::~TDemoDay() {
    // The workstation goes first, while the listener is still in place for errors during closing.
    FWorkstation.reset();
    SetExceptionListener({});
}

void TDemoDay::Pass(int MSecs) {
    Sim::Pass(MSecs, ClockStepMs);
    if (!FFailures->empty())
        throw Exception("a window failed: " + FFailures->front());
    if (FOptions.MustStop && FOptions.MustStop())
        throw Exception("the demo was interrupted");
}

void TDemoDay::Await(std::string_view What, const std::function<bool()>& Condition) {
    // Brings up earlier failures even when the condition already holds. Only the steps below count
    // towards the minute, not time that Condition itself lets pass.
    Pass(0);
    for (int Waited = 0; !Condition(); Waited += TMarket::StepMs) {
        if (Waited >= PatienceMs) {
            PrintLog();
            throw Exception(Format("the demo waited in vain for %s", What));
        }
        Pass(TMarket::StepMs);
    }
}

void TDemoDay::PrintLog() {
    TLogBook& Log = FHost->Services().BusinessLog();
    FReport.Step("Business log");
    for (const TLogLine& Line : Log.Lines())
        if (Line.Show)
            FReport.Detail(FormatDateTime("hh:nn:ss  ", Line.Time) + Join(SplitLines(Line.Text), " "));
    Log.Clear();
}

} // namespace Vantrel::Sim
