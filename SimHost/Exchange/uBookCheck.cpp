/*
 * Sums the legs by code, adds up the ledger's orders for each code and side, and writes a line for
 * each figure that disagrees. SumsByCode joins the legs first, because LedgerSide gathers the
 * orders of a code whichever leg they came from. The holding is worked out from the fills of both
 * sides, not read from the ledger's holdings.
 */
#include "uBookCheck.h"

#include "uFormat.h"

namespace Vantrel::Sim {
namespace {

// One unknown makes the sum unknown: 300 and nothing give nothing, so Compare skips the figure
// instead of holding a part against the whole.
void Add(std::optional<int>& Sum, std::optional<int> More) {
    Sum = Sum && More ? std::optional(*Sum + *More) : std::nullopt;
}

void Add(TBookSideFigures& Sum, const TBookSideFigures& More) {
    Sum.Money += More.Money;
    Add(Sum.Total, More.Total);
    Add(Sum.Pending, More.Pending);
}

std::map<std::string, TLegBook> SumsByCode(std::span<const TLegBook> Legs) {
    std::map<std::string, TLegBook> Sums;
    for (const TLegBook& Leg : Legs) {
        // The first leg of a code is copied whole. Adding it to a blank TLegBook would leave Total
        // and Pending empty for good.
        const auto [Sum, IsFirst] = Sums.try_emplace(Leg.Code, Leg);
        if (IsFirst)
            continue;
        Sum->second.Held += Leg.Held;
        Add(Sum->second.Open, Leg.Open);
        Add(Sum->second.Close, Leg.Close);
    }
    return Sums;
}

// The ledger's orders of one code and side.
struct TLedgerSide {
    Currency Money;
    Currency Rounding; // what storing each order's money to the fen may lose
    int Filled = 0;
    int Pending = 0;
};

TLedgerSide LedgerSide(TCounter& Exchange, const std::string& Code, bool Opens) {
    constexpr int FenDigit = -2;
    TLedgerSide Side;
    for (const TOrder& Order : Exchange.Orders({.Code = Code})) {
        if (Order.Opens() != Opens)
            continue;
        Side.Money += Order.Balance;
        // A balance of 12.344 rounds to 12.34 and adds 0.004. Absolute values are summed, so that
        // losses up and down do not cancel out.
        Side.Rounding += (Order.Balance - Order.Balance.RoundTo(FenDigit)).Abs();
        Side.Filled += Order.Filled;
        Side.Pending += Order.Rest();
    }
    return Side;
}

} // namespace

TStrings LedgerDifferences(TCounter& Exchange, std::span<const TLegBook> Legs) {
    TStrings Lines;
    for (const auto& Entry : SumsByCode(Legs)) {
        const TLegBook& Book = Entry.second;
        const auto Compare = [&](std::string_view What, std::optional<Currency> Booked, Currency True,
                                 Currency Slack = 0) {
            if (Booked && (*Booked - True).Abs() > Slack)
                Lines.push_back(
                    Format("%s %s: the books have %s, the ledger has %s", Book.Code, What, *Booked, True));
        };

        int Held = 0;
        for (const bool Opens : {true, false}) {
            const TLedgerSide Ledger = LedgerSide(Exchange, Book.Code, Opens);
            const TBookSideFigures& Side = Opens ? Book.Open : Book.Close;
            const std::string Name = Opens ? "opening " : "closing ";
            Compare(Name + "money", Side.Money, Ledger.Money, Ledger.Rounding);
            Compare(Name + "total", Side.Total, Ledger.Filled + Ledger.Pending);
            Compare(Name + "pending", Side.Pending, Ledger.Pending);
            // Opening fills of 500 less closing fills of 200 make 300, complete only after both
            // passes.
            Held += Opens ? Ledger.Filled : -Ledger.Filled;
        }
        Compare("holding", Book.Held, Held);
    }
    return Lines;
}

} // namespace Vantrel::Sim
