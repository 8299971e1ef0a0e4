// Compares what an engine believes it has traded with the exchange's ledger. The figures are plain values, so
// they may come from the engine's objects or from the cells of a window.
#pragma once

#include "uCounter.h"

#include <optional>
#include <span>

namespace Vantrel::Sim {

// One side of a leg: buying bonds or selling futures opens.
struct TBookSideFigures {
    Currency Money;               // of the fills
    std::optional<int> Total{};   // ordered, and neither cancelled nor rejected
    std::optional<int> Pending{}; // still open
};

// One leg of one position. What is left empty is not compared.
struct TLegBook {
    std::string Code;
    int Held = 0; // opened less closed
    TBookSideFigures Open{};
    TBookSideFigures Close{};
};

// One line for each figure that differs; none when the books agree. Legs of one code are added up, and held
// against all of the ledger's orders of that code. Money may be off by what storing each order to the fen
// loses.
TStrings LedgerDifferences(TCounter& Exchange, std::span<const TLegBook> Legs);

} // namespace Vantrel::Sim
