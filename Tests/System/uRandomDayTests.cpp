#include "uPositionCheck.h"
#include "uSeeds.h"
#include "uTradingDay.h"

#include <gmock/gmock.h>

namespace Vantrel::System {
namespace {

using testing::IsEmpty;

constexpr int StepsPerRound = 60;
constexpr int FewestRounds = 4;
constexpr int MostRounds = 60;

// A restart makes the engines read the host's orders again, which would heal a lost push. So the books are
// checked after every round, and a round with a restart has it before its last steps.
void TradeOneDay(unsigned Seed, int& Orders) {
    TTradingDay Day({.DebugLog = Seed % 4 == 0, .Seed = Seed});
    Day.TradeTheEve();
    Day.StartNextDay();

    Sim::TChance Chance(Seed, "restarts");
    for (int Round = 0; Round < FewestRounds || !Day.Witness().Missing().empty(); ++Round) {
        ASSERT_LT(Round, MostRounds) << "Never seen: " << testing::PrintToString(Day.Witness().Missing());
        const int RestartAt = Round % FewestRounds == 1 ? Chance.Whole(0, StepsPerRound - 1) : -1;
        for (int Step = 0; Step < StepsPerRound; ++Step) {
            if (Step == RestartAt)
                Day.Restart();
            Day.Step();
        }
        Day.ComeToRest();
        ASSERT_THAT(Day.Audit().Differences, IsEmpty()) << "after round " << Round;
    }
    Sim::TExchange& Exchange = Day.Rig().Exchange();
    EXPECT_THAT(Sim::LedgerDifferences(Exchange, *Day.Rig().Book()), IsEmpty());
    EXPECT_THAT(Bond::LedgerDifferences(Exchange, *Bond::TBondRig::Records()), IsEmpty());

    // Overnight the host forgets the day's orders, so now the engines' own files must hold it all.
    Day.StartNextDay();
    Day.ComeToRest();
    const TAuditReport Morning = Day.Audit();
    EXPECT_THAT(Morning.Differences, IsEmpty()) << "on the next morning";
    Orders += Morning.Orders;
}

TEST(WholeSystem, RandomDay) {
    int Orders = 0;
    ForEachSeed("1-2", [&](unsigned Seed) { TradeOneDay(Seed, Orders); });
    std::printf("%d orders compared\n", Orders);
}

} // namespace
} // namespace Vantrel::System
