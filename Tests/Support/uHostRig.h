// A stand-in host on a temporary home with the library's module frame started in it: what tests and benchmarks
// stand on. Main thread only.
#pragma once

#include "uClock.h"
#include "uFiles.h"
#include "uSimHost.h"

#include <functional>
#include <optional>

namespace Vantrel {

struct TRigOptions {
    bool ManualClock = true; // from 10:00 on THostRig::StartDate(); else the real clock on that date
    bool DebugLog = true;
    bool StartLibrary = true; // off for a test that loads the real library with Sim::TPlugIn
    unsigned Seed = 1;
    TDateTime Day{};    // in place of the start date
    std::string Home{}; // a folder that outlasts the rig, in place of a temporary one
};

// The real clock and no debug log, for measuring.
inline const TRigOptions AsInUse{.ManualClock = false, .DebugLog = false};

class THostRig {
public:
    // Tuesday, 14 May 2024.
    static TDateTime StartDate() { return EncodeDate(2024, 5, 14); }
    static constexpr TDateTime StartTime = EncodeTime(10, 0);

    explicit THostRig(const TRigOptions& Options = {});
    virtual ~THostRig();

    const std::string& Home() const { return FHome ? FHome->Path() : FOptions.Home; }
    Sim::TSimHost& Host() { return *FHost; }
    Sim::TSimServices& Services() { return FHost->Services(); }
    Sim::TMarket& Market() { return FHost->Market(); }
    Sim::TExchange& Exchange() { return FHost->Exchange(); }
    Sim::THostLoader& Loader() { return Services().Loader(); }
    Sim::TInfoService& Requests() { return Services().Requests(); }
    Sim::TMessageBoxes& MessageBoxes() { return Services().MessageBoxes(); }

    // Processes messages until no thread has anything left to do. Throws when that never happens.
    static void Settle();
    // Advances the manual clock in steps, settling before the first and after each.
    static void Pass(std::int64_t MSecs, int StepMs = 50);
    // Processes messages until the condition holds; false when the real-time limit passes first.
    static bool WaitUntil(const std::function<bool()>& Condition, int LimitMs = 20'000);

    // Makes the record the market's book, lets it arrive on the feed thread, and settles.
    void SendQuote(const TQuoteRec& Rec);
    // Delivers the record on this thread, past the market and its exchange.
    void PushQuote(const TQuoteRec& Rec) { Services().Quotes().Push(Rec); }

    // Let go of the library's objects before any of these.
    void StartLibrary();
    void StopLibrary();
    // For a change of the host that the library looks at only once.
    void RestartLibrary();
    // A new host and library on the same home, at 10:00 on the day if one is given. Switches, logs and prices
    // start afresh. WhileDown runs between the two, when only the files are there.
    void Restart(TDateTime Day = {}, const TCall& WhileDown = {});

    // The lines whose text contains the fragment.
    std::vector<Sim::TLogLine> LogLines(std::string_view Fragment = {});
    TStrings LogTexts(std::string_view Fragment = {});
    bool Logged(std::string_view Fragment) { return !LogLines(Fragment).empty(); }
    std::vector<Sim::TLogLine> DebugLines(std::string_view Fragment = {});
    bool DebugLogged(std::string_view Fragment) { return !DebugLines(Fragment).empty(); }
    void ClearLogs();

private:
    void StartHost(TDateTime Day);

    const TRigOptions FOptions;
    std::optional<TTempFolder> FHome;
    std::optional<TManualClock> FClock;
    std::optional<Sim::TSimHost> FHost;
    bool FLibraryRuns = false;
};

} // namespace Vantrel
