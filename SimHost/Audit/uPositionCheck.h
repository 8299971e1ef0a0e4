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
    // The value, at the take-over's price, of the shares that joined a position today from outside the book.
    // Those that a take-over drew from the unnamed basket are left out: the unnamed basket sells them at that
    // price as the new one buys them, so that they net out of today's turnover.
    Currency TakenOver{};
};

// One line for each figure that differs; none when the two agree. Compared, over all baskets, are each
// security's holding and open amounts, each order's amounts and money, and today's turnover. Bonds and their
// futures are left out, and so are fees, whose minimum the book charges for each fill.
TStrings LedgerDifferences(TCounter& Exchange, Basis::IHoldBasketList& Book, const TBesideBook& Beside = {});

} // namespace Vantrel::Sim
