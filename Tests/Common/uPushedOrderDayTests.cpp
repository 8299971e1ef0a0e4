// Which day's order a push that names no date is about, among the orders of its number.
#include "uPushedOrderDay.h"

#include <gmock/gmock.h>

#include <utility>
#include <vector>

namespace Vantrel {
namespace {

constexpr int Eve = 20240514;
constexpr int Today = 20240515;
// Entered at 23:59:59. A push that arrives just after midnight with this time cannot be about an
// order of the new day, which has not got that far.
constexpr TOrderTerms Bought{TBuySell::Buy, 1000, 235959};

// TodaysOrder is empty when the new day has no order of that number yet. Earlier pairs a day with
// the terms of the order that had the number then.
struct TPushCase {
    const char* Name;
    TOrderTerms Pushed;
    std::optional<TOrderTerms> TodaysOrder;
    std::vector<std::pair<int, TOrderTerms>> Earlier;
    int Day;
};

class TPushedOrderDayTest : public testing::TestWithParam<TPushCase> {};

// Each push comes two seconds after midnight.
TEST_P(TPushedOrderDayTest, IsTodaysUnlessOnlyAnEarlierOrderCanBeIt) {
    const TPushCase& Case = GetParam();
    // Two seconds past midnight an entry time of 1, that is 00:00:01, can be today's, while 235959
    // still lies ahead.
    const TDateTime Came = EncodeDate(2024, 5, 15) + EncodeTime(0, 0, 2);
    const auto TodaysOrder = [&] { return Case.TodaysOrder; };
    const auto Earlier = [&] { return Case.Earlier; };
    EXPECT_EQ(DayOfPushedOrder(Case.Pushed, Came, Today, TodaysOrder, Earlier), Case.Day);
}

// A time of 0 means that it is not known, so it rules out no match.
const TOrderTerms UnknownTime{TBuySell::Buy, 1000, 0};
const TOrderTerms EnteredToday{TBuySell::Buy, 1000, 1};

// Today is the answer unless the entry time speaks against it and an earlier order has the same
// side and amount. Of several that fit, the latest day wins wherever it stands in the list:
// 20240514 comes second of three here.
INSTANTIATE_TEST_SUITE_P(
    Midnight, TPushedOrderDayTest,
    testing::Values(
        TPushCase{"EnteredBeforeNow", {TBuySell::Buy, 1000, 1}, std::nullopt, {{Eve, Bought}}, Today},
        TPushCase{"WithoutATime", {TBuySell::Buy, 1000, 0}, std::nullopt, {{Eve, UnknownTime}}, Today},
        TPushCase{"OfTheEveWithNoOrderToday", Bought, std::nullopt, {{Eve, Bought}}, Eve},
        TPushCase{"OfTheEveWhileTodaysOrderWasEnteredEarlier", Bought, EnteredToday, {{Eve, Bought}}, Eve},
        TPushCase{"OfTheEveWhoseTimeIsNotKnown", Bought, EnteredToday, {{Eve, UnknownTime}}, Eve},
        TPushCase{"OfTodaysOrderThatFits", Bought, UnknownTime, {{Eve, Bought}}, Today},
        TPushCase{"OfTheLatestEarlierOrderThatFits",
                  Bought,
                  std::nullopt,
                  {{20240510, Bought}, {Eve, Bought}, {20240513, Bought}},
                  Eve},
        TPushCase{
            "OfNoEarlierOrderOfAnotherSide", Bought, std::nullopt, {{Eve, {TBuySell::Sell, 1000, 0}}}, Today},
        TPushCase{
            "OfNoEarlierOrderOfAnotherAmount", Bought, std::nullopt, {{Eve, {TBuySell::Buy, 500, 0}}}, Today},
        TPushCase{"OfNoOrderOfToday", Bought, std::nullopt, {{Today, UnknownTime}}, Today}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(EntryTime, IsTheTimeOfDayAsTheHostEntersOrders) {
    // The milliseconds are dropped, not rounded, or the time would run over into the next day.
    EXPECT_EQ(EntryTimeOf(EncodeDate(2024, 5, 14) + EncodeTime(23, 59, 59, 999)), 235959);
    // The time is a plain number, so 09:30:05 loses its leading zero.
    EXPECT_EQ(EntryTimeOf(EncodeDate(2024, 5, 15) + EncodeTime(9, 30, 5)), 93005);
}

} // namespace
} // namespace Vantrel
