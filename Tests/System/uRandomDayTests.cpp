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

struct TTally {
    int Orders = 0;
    int Midnights = 0;
    int OpenAtMidnight = 0;
};

// A restart makes the engines read the host's orders again, which would heal a lost push. So the books are
// checked after every round, and a round with a restart has it before its last steps. On every other seed the
// library runs on into the following day in a round without a restart, early enough to trade on that day too.
void TradeOneDay(unsigned Seed, TTally& Tally) {
    TTradingDay Day({.DebugLog = Seed % 4 == 0, .Seed = Seed});
    Day.TradeTheEve();
    Day.StartNextDay();

    Sim::TChance Chance(Seed, "restarts");
    Sim::TChance Night(Seed, "midnight");
    const int MidnightRound = Night.Whole(0, 1) == 1 ? 2 * Night.Whole(0, 1) : -1;
    const int MidnightAt = Night.Whole(0, StepsPerRound / 3);
    for (int Round = 0; Round < FewestRounds || !Day.Witness().Missing().empty(); ++Round) {
        ASSERT_LT(Round, MostRounds) << "Never seen: " << testing::PrintToString(Day.Witness().Missing());
        const int RestartAt = Round % FewestRounds == 1 ? Chance.Whole(0, StepsPerRound - 1) : -1;
        const TDateTime Today = Clock::Today();
        for (int Step = 0; Step < StepsPerRound; ++Step) {
            if (Step == RestartAt)
                Day.Restart();
            if (Round == MidnightRound && Step == MidnightAt)
                Day.RunPastMidnight();
            Day.Step();
        }
        Day.ComeToRest();
        ASSERT_EQ(Clock::Today(), Round == MidnightRound ? Today.AddDays(1) : Today);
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
    Tally.Orders += Morning.Orders;
    if (Day.OpenAtMidnight() >= 0) {
        ++Tally.Midnights;
        Tally.OpenAtMidnight += Day.OpenAtMidnight();
    }
}

TEST(WholeSystem, RandomDay) {
    TTally Tally;
    ForEachSeed("1-2", [&](unsigned Seed) { TradeOneDay(Seed, Tally); });
    std::printf("%d orders compared; %d days run into while trading, with %d orders open at midnight\n",
                Tally.Orders, Tally.Midnights, Tally.OpenAtMidnight);
}

} // namespace
} // namespace Vantrel::System
