// Compares the index engine's position book with the exchange's ledger. It sees the book through its interfaces
// alone, so it serves the loaded library as well as the tests. Let the pushes arrive first: those of a
// placement are parked, and reach the book at 101 to each 200 ms of the clock.
#pragma once

#include "uCounter.h"
#include "uPositionIntf.h"

namespace Vantrel::Sim {

// What did not come through the engine's orders.
struct TBesideBook {
    TTextMap<int> Held{}; // by code: in the account, but in no position
    // What today's take-overs add to the book's turnover beyond its fills: each share that joined a position
    // at the take-over's price, less the cost at which the unnamed basket gave up those that it held. Those
    // leave its purchases at their cost, and what they fetched beyond it is a gain realised there.
    Currency TakenOver{};
};

// One line for each figure that differs; none when the two agree. Compared, over all baskets, are each
// security's holding and open amounts, each order's amounts and money, and today's turnover. Bonds and their
// futures are left out, and so are fees, whose minimum the book charges for each fill.
TStrings LedgerDifferences(TCounter& Exchange, Basis::IHoldBasketList& Book, const TBesideBook& Beside = {});

} // namespace Vantrel::Sim
