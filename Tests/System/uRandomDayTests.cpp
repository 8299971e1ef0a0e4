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
constexpr int Lot = 100;

struct TTally {
    int Orders = 0;
    int Midnights = 0;
    int OpenAtMidnight = 0;
};

// Stock bought today can be sold only on a later day, and a day that buys and sells at random may sell all that
// it can before it has seen every step of the sales. So the library runs on into the next day only once the day
// has seen them, or has nothing left to sell and the next day will give it more.
bool IsReadyForMidnight(TTradingDay& Day) {
    const TStrings Missing = Day.Witness().Missing();
    if (std::ranges::none_of(Missing,
                             [](const std::string& Step) { return Step.starts_with("stocks closing"); }))
        return true;
    return std::ranges::none_of(
        Day.Rig().Exchange().Holdings(Sim::StockAccountID),
        [](const Sim::THolding& Held) { return Held.Terms.Goods == Sim::TGoods::Stock && Held.Free() >= Lot; });
}

// A restart makes the engines read the host's orders again, which would heal a lost push. So the books are
// checked after every round, and a round with a restart has it before its last steps. On every other seed the
// library runs on into the following day in a round without a restart, early enough to trade on that day too:
// the first such round from round 0 or 2 on in which the day is ready for it.
void TradeOneDay(unsigned Seed, TTally& Tally) {
    TTradingDay Day({.DebugLog = Seed % 4 == 0, .Seed = Seed});
    Day.TradeTheEve();
    Day.StartNextDay();

    Sim::TChance Chance(Seed, "restarts");
    Sim::TChance Night(Seed, "midnight");
    const int MidnightRound = Night.Whole(0, 1) == 1 ? 2 * Night.Whole(0, 1) : -1;
    const int MidnightAt = Night.Whole(0, StepsPerRound / 3);
    bool AwaitsMidnight = MidnightRound >= 0;
    for (int Round = 0; Round < FewestRounds || !Day.Witness().Missing().empty() || AwaitsMidnight; ++Round) {
        ASSERT_LT(Round, MostRounds) << "Never seen: " << testing::PrintToString(Day.Witness().Missing())
                                     << (AwaitsMidnight ? ", nor midnight" : "");
        const bool Restarts = Round % FewestRounds == 1;
        const int RestartAt = Restarts ? Chance.Whole(0, StepsPerRound - 1) : -1;
        const bool RunsPastMidnight =
            AwaitsMidnight && Round >= MidnightRound && !Restarts && IsReadyForMidnight(Day);
        AwaitsMidnight &= !RunsPastMidnight;
        const TDateTime Today = Clock::Today();
        for (int Step = 0; Step < StepsPerRound; ++Step) {
            if (Step == RestartAt)
                Day.Restart();
            if (RunsPastMidnight && Step == MidnightAt)
                Day.RunPastMidnight();
            Day.Step();
        }
        Day.ComeToRest();
        ASSERT_EQ(Clock::Today(), RunsPastMidnight ? Today.AddDays(1) : Today);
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
