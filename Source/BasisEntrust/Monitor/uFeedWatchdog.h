// Notices a feed that keeps sending the same quote. The quote thread feeds it; any thread reads the verdict.
#pragma once

#include "uQuoteRec.h"
#include "uSync.h"
#include "uSystemFunc.h"

#include <array>
#include <cstdint>
#include <mutex>

namespace Vantrel::Basis {

class TFeedWatchdog {
public:
    // The figures of a quote of which at least one moves while the feed is alive.
    using TSnapshot = std::array<std::int32_t, 6>;

    struct TVerdict {
        bool Stale = false;
        bool Changed = false; // against the verdict before
        int Repeats = 0;
    };

    static TSnapshot IndexSnapshot(const TQuoteRec& Rec) { return {Rec.Prices.Volume}; }
    static TSnapshot FuturesSnapshot(const TQuoteRec& Rec);

    // The feed is stale from the given number of repeats until a quote differs.
    TVerdict CheckFeed(const TSnapshot& Snapshot, int StaleRepeats);

    bool IsStale() const { return FStale; }
    // Milliseconds from the last change to the latest stale verdict.
    int StaleTime() const { return FStaleTime; }

private:
    std::mutex FGuard;
    TSnapshot FSnapshot{};
    int FRepeats = 0;
    TStopwatch FSinceChange;
    TRelaxed<bool> FStale;
    TRelaxed<int> FStaleTime;
};

} // namespace Vantrel::Basis
