#include "uBookCheck.h"

#include "uFormat.h"

namespace Vantrel::Sim {
namespace {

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
        const auto [Sum, IsFirst] = Sums.try_emplace(Leg.Code, Leg);
        if (IsFirst)
            continue;
        Sum->second.Held += Leg.Held;
        Add(Sum->second.Open, Leg.Open);
        Add(Sum->second.Close, Leg.Close);
    }
    return Sums;
}

} // namespace

TStrings LedgerDifferences(TCounter& Exchange, std::span<const TLegBook> Legs) {
    constexpr int FenDigit = -2;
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
            Currency Money;
            Currency Rounding;
            int Filled = 0;
            int Pending = 0;
            for (const TOrder& Order : Exchange.Orders({.Code = Book.Code})) {
                if (Order.Opens() != Opens)
                    continue;
                Money += Order.Balance;
                Rounding += (Order.Balance - Order.Balance.RoundTo(FenDigit)).Abs();
                Filled += Order.Filled;
                Pending += Order.Rest();
            }
            const TBookSideFigures& Side = Opens ? Book.Open : Book.Close;
            const std::string Name = Opens ? "opening " : "closing ";
            Compare(Name + "money", Side.Money, Money, Rounding);
            Compare(Name + "total", Side.Total, Filled + Pending);
            Compare(Name + "pending", Side.Pending, Pending);
            Held += Opens ? Filled : -Filled;
        }
        Compare("holding", Book.Held, Held);
    }
    return Lines;
}

} // namespace Vantrel::Sim
