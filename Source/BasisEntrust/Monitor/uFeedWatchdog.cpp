/*
 * Counts how often the same snapshot comes in a row and calls the feed stale once the count
 * reaches the caller's limit.
 */
#include "uFeedWatchdog.h"

namespace Vantrel::Basis {

TFeedWatchdog::TSnapshot TFeedWatchdog::FuturesSnapshot(const TQuoteRec& Rec) {
    const TBookSide Bids = Rec.Prices.Bids;
    return {Rec.Prices.Volume, Rec.Prices.Last, Bids[0].Price, Bids[1].Price, Bids[0].Volume, Bids[1].Volume};
}

// With a limit of 3, the third repeat after a change turns the feed stale, and Changed is set on
// that call alone until the verdict turns again.
TFeedWatchdog::TVerdict TFeedWatchdog::CheckFeed(const TSnapshot& Snapshot, int StaleRepeats) {
    const std::scoped_lock Guard(FGuard);
    const bool WasStale = FStale;
    if (Snapshot != FSnapshot) {
        FSnapshot = Snapshot;
        FRepeats = 0;
        FSinceChange = {};
        FStale = false;
    } else if (++FRepeats >= StaleRepeats) {
        FStaleTime = FSinceChange.ElapsedMs();
        FStale = true;
    }
    return {.Stale = FStale, .Changed = FStale != WasStale, .Repeats = FRepeats};
}

} // namespace Vantrel::Basis
