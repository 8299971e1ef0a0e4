/*
 * Kills a trading child at a seeded moment, checks the files that it left, and lets a new trading
 * day take over the same home. The books must agree with the host's ledger both after the restart
 * and after further trading. A tally over the seeds shows how often a kill really struck within a
 * commit or a save.
 */
#include "uDoomedTrader.h"
#include "uSeeds.h"
#include "uSimXmlParser.h"
#include "uTradingDay.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gmock/gmock.h>

namespace Vantrel::System {
namespace {

using testing::IsEmpty;

constexpr int StepsAfterRestart = 40;

struct TKillTally {
    int Orders = 0;
    int Unknown = 0; // accepted by the host in a call that never returned
    int TornCommits = 0;
    int TornSaves = 0;
};

// It works on a copy, so that the engine itself meets the unfinished commit.
std::string IntegrityOf(const std::string& Database) {
    const TTempFolder Folder;
    const std::string Copy = Folder.Path() + "copy";
    WriteFile(Copy, ReadFile(Database));
    if (FileExists(Database + "-journal"))
        WriteFile(Copy + "-journal", ReadFile(Database + "-journal"));
    return SQLite::Database(Copy, SQLite::OPEN_READWRITE).execAndGet("pragma integrity_check").getString();
}

void CheckFiles(const std::string& Home, TKillMoment Moment, TKillTally& Tally) {
    const std::string Folder = SubFolder(Home, "Params");
    EXPECT_EQ(IntegrityOf(Folder + "DataNew.vx"), "ok");
    EXPECT_NO_THROW(Sim::ParseXML(ReadFile(Folder + "Basis.xml")));

    const bool TornCommit = FileExists(Folder + "DataNew.vx-journal");
    // Only a kill within a commit must leave a journal; one left at another moment is allowed, and
    // is tallied as well.
    EXPECT_TRUE(TornCommit || Moment != TKillMoment::WithinACommit);
    Tally.TornCommits += TornCommit;
    Tally.TornSaves +=
        std::ranges::any_of(ListDirectory(Folder), [](auto& Name) { return Name.ends_with(".tmp"); });
}

void KillAndRestart(unsigned Seed, TKillTally& Tally) {
    const TTempFolder Home;
    const int LastReturned = TradeUntilKilled(Home.Path(), Seed);
    ASSERT_GT(LastReturned, 0);
    // The files are checked before the new day opens them, as that could finish or undo what the
    // kill left.
    CheckFiles(Home.Path(), KillMomentOf(Seed), Tally);

    // The host pushes the day's orders as the engines subscribe.
    TTradingDay Day(
        {.DebugLog = false, .Seed = Seed, .Day = THostRig::StartDate().AddDays(1), .Home = Home.Path()});
    Day.ForgiveOrdersAfter(LastReturned);
    Day.ComeToRest();
    const TAuditReport Report = Day.Audit();
    ASSERT_THAT(Report.Differences, IsEmpty()) << "every order up to " << LastReturned << " had returned";
    Tally.Orders += Report.Orders;
    Tally.Unknown += Report.Unknown;

    for (int Step = 0; Step < StepsAfterRestart; ++Step)
        Day.Step();
    Day.ComeToRest();
    EXPECT_THAT(Day.Audit().Differences, IsEmpty()) << "after trading on";
}

TEST(WholeSystem, KillAndRestart) {
    TKillTally Tally;
    // The moment is the seed modulo 5, so seeds 1 to 5 meet each of the five once; seed 5 gives 0,
    // AfterACall.
    ForEachSeed("1-5", [&](unsigned Seed) { KillAndRestart(Seed, Tally); });
    std::printf("%d orders compared, %d never recorded; %d kills within a commit, %d within a save\n",
                Tally.Orders, Tally.Unknown, Tally.TornCommits, Tally.TornSaves);
}

} // namespace
} // namespace Vantrel::System
