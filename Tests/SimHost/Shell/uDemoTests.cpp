/*
 * Runs the demo with a hook that trades behind the engines, and checks that the closing comparison
 * reports the difference instead of passing. The hook acts on futures orders and reads the latest
 * stock order of the day, so it relies on one having been placed before.
 */
#include "uDemo.h"

#include <gmock/gmock.h>

namespace Vantrel::Sim {
namespace {

using testing::Contains;
using testing::ContainsRegex;
using testing::StartsWith;

// Before each opening futures order, the exchange takes a purchase that no engine has placed.
void TradeBehindTheEngines(TSimHost& Host) {
    TExchange& Exchange = Host.Exchange();
    Exchange.OnFuturesEntrust.Set([&Exchange] {
        const TOrder First = Exchange.Orders({.AccountID = StockAccountID, .TodayOnly = true}).back();
        // Buys 100 shares that the engines do not know of, hence 20100 in the ledger against 20000
        // in the books.
        if (First.Opens())
            Exchange.Place(StockAccountID, TAccountKind::Stock,
                           {{.Code = First.Terms.Code, .Price = First.Price + 0.1_cur, .Amount = 100}});
    });
}

TEST(Demo, FailsWhenTheLedgerHasOrdersThatTheBooksLack) {
    TStrings Lines;
    EXPECT_FALSE(RunDemo({.Host = {.Home = "", .Date = EncodeDate(2024, 5, 14)},
                          .Print = [&](std::string_view Line) { Lines.emplace_back(Line); },
                          .Arrange = TradeBehindTheEngines}));
    EXPECT_THAT(Lines, Contains("The pair list against the ledger: DIFFERENT"));
    EXPECT_THAT(Lines, Contains(ContainsRegex("holding: the books have 20000, the ledger has 20100")));
    EXPECT_THAT(Lines, Contains("The position book against the ledger: DIFFERENT"));
    EXPECT_THAT(Lines.back(), StartsWith("books DIFFER"));
}

} // namespace
} // namespace Vantrel::Sim
