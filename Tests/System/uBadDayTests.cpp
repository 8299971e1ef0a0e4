/*
 * Puts both engines through writes that fail, accounts that go and files that are damaged, and
 * checks that they go on trading with correct books. The first two groups step a trading day
 * through the trouble, let it come to rest and audit the books against the ledger. The last group
 * trades once, keeps the saved files as a sound copy, and starts the library again on a damaged
 * version of it for each case.
 */
#include "uApplication.h"
#include "uHomeFaults.h"
#include "uSeeds.h"
#include "uTradingDay.h"

#include <gmock/gmock.h>

namespace Vantrel::System {
namespace {

using namespace testing;

constexpr int Steps = 50;
// Both engines have tried their owed saves again by then.
constexpr int RetryMs = 31'000;
constexpr int ClockStepMs = 200;

void Trade(TTradingDay& Day, int Count = Steps) {
    for (int Step = 0; Step < Count; ++Step)
        Day.Step();
}

// Without the log's complaints, which a bad day is right to have.
TStrings DifferencesOf(TTradingDay& Day) {
    // The audit needs everything at rest, so this must come first.
    Day.ComeToRest();
    TStrings Lines = Day.Audit().Differences;
    std::erase_if(Lines, [](const std::string& Line) { return Line.starts_with("the log says"); });
    return Lines;
}

std::string ParamsOf(THostRig& Rig) {
    return SubFolder(Rig.Home(), "Params");
}

// Both engines' files as they are now.
struct TEngineFiles {
    explicit TEngineFiles(THostRig& Rig)
        : Database(ParamsOf(Rig) + "DataNew.vx"), Parameters(ParamsOf(Rig) + "Basis.xml") {}

    void PutBack() const {
        WriteFile(Database, DatabaseBytes);
        WriteFile(Parameters, ParameterBytes);
    }

    const std::string Database;
    const std::string Parameters;
    // Members are initialised in the order of their declaration, so the two paths must stay above
    // the bytes that are read through them.
    const std::string DatabaseBytes = ReadFile(Database);
    const std::string ParameterBytes = ReadFile(Parameters);
};

// Homes that take no writes

void ExpectEachFailureOnce(THostRig& Rig) {
    // The 150 steps under the fault may leave one or two such lines, so a line for each refused
    // save would fail here.
    EXPECT_THAT(Rig.LogTexts("保存国债委托失败"), SizeIs(AllOf(Ge(1), Le(2))));
    EXPECT_THAT(Rig.LogTexts("保存期货委托失败"), SizeIs(AllOf(Ge(1), Le(2))));
    EXPECT_THAT(Rig.LogTexts("参数文件保存失败"), SizeIs(1));
    EXPECT_THAT(Rig.LogTexts("Basis.xml"), SizeIs(1)) << "the host's reason";
}

// Nothing is traded once the fault has gone, and overnight the host forgets the day's orders. So the next
// morning's books hold only what the engines made up for by themselves.
template <class TFault, class TArg>
void TradeThrough(TTradingDay& Day, TArg Arg) {
    Day.TradeTheEve();
    Day.StartNextDay();
    // Whatever the eve and the morning still have to do is finished before the fault begins.
    Day.ComeToRest();
    // Lives until the function returns. The books are compared while writes still fail, and the
    // caller goes on with a home that takes them again.
    const TFault Fault(Arg);
    Trade(Day, 3 * Steps);
    EXPECT_THAT(DifferencesOf(Day), IsEmpty());
    ExpectEachFailureOnce(Day.Rig());
}

TEST(BadDay, WhatAFullDiskRefusedIsSavedOnceThereIsRoom) {
    // The seed also picks the room: seed 1 passes 5000 and seed 2 passes 0. Another range needs an
    // odd and an even seed to cover both.
    ForEachSeed("1-2", [](unsigned Seed) {
        TTradingDay Day({.DebugLog = false, .Seed = Seed});
        THostRig& Rig = Day.Rig();
        // With a little room, the writes fail half way.
        TradeThrough<TFullDisk>(Day, Seed % 2 == 0 ? 0U : 5000U);
        Rig.Pass(RetryMs, ClockStepMs);

        // Read before the restart and put back during it, so nothing that is saved at shutdown
        // counts. The next morning has only what the retries wrote.
        const TEngineFiles AsInACrash(Rig);
        Rig.Restart(Clock::Today().AddDays(1), [&] { AsInACrash.PutBack(); });
        EXPECT_THAT(DifferencesOf(Day), IsEmpty());
        // The match is exact, so a file left over from a failed save would show.
        EXPECT_THAT(ListDirectory(ParamsOf(Rig)), ElementsAre("Basis.xml", "DataNew.vx"));
    });
}

TEST(BadDay, WhatAReadOnlyHomeRefusedIsSavedAtTheEnd) {
    TTradingDay Day({.DebugLog = false});
    TradeThrough<TReadOnlyFolder>(Day, Day.Rig().Home());
    // No time is passed and no files are put back here, so the save at shutdown has to do the
    // work.
    Day.Rig().Restart(Clock::Today().AddDays(1));
    EXPECT_THAT(DifferencesOf(Day), IsEmpty());
}

TEST(BadDay, AFailureThatLastsIsReportedEachMinute) {
    TTradingDay Day({.DebugLog = false});
    Day.ComeToRest();
    const TFullDisk Fault;
    Day.TradeTheEve();
    Day.Rig().Pass(150'000, ClockStepMs);
    // A line at the first failure and one for each further full minute: about 0, 60 and 120
    // seconds make three within the 150, and the next would be due at 180.
    EXPECT_THAT(Day.Rig().LogTexts("保存期货委托失败"), SizeIs(3));
    EXPECT_THAT(Day.Rig().LogTexts("参数文件保存失败"), SizeIs(3));
}

// Accounts that go

void LoseAccount(unsigned Seed, TAccountKind Kind) {
    const std::string ID(Kind == TAccountKind::Stock ? Sim::StockAccountID : Sim::FuturesAccountID);
    TTradingDay Day({.DebugLog = false, .Seed = Seed});
    Day.TradeTheEve();
    Day.StartNextDay();
    Basis::TBasisRig& Rig = Day.Rig();

    // The second round loses an account that has already come back once.
    for (int Round = 0; Round < 2; ++Round) {
        Trade(Day, Steps / 2);
        Rig.Market().Step();
        // No time passes between these fills and the loss of the account, so the books may have to
        // learn of them after the login.
        Rig.Exchange().FillAll();
        Rig.Exchange().FreeAccount(ID);
        Trade(Day, Steps / 2);
        Rig.Exchange().AddAccount({.ID = ID, .Kind = Kind});
        Rig.Pass(6000, ClockStepMs);
        // An assertion that fails leaves the function, so the second round never builds on wrong
        // books.
        ASSERT_THAT(DifferencesOf(Day), IsEmpty()) << "though the trader has done nothing since the login";
    }
    Day.StartNextDay();
    Day.ComeToRest();
    // Audits directly and not through DifferencesOf, so on the new day the log's complaints count
    // as well.
    EXPECT_THAT(Day.Audit().Differences, IsEmpty());
}

TEST(BadDay, TheStockAccountIsFreedAndLogsInAgain) {
    ForEachSeed("1-2", [](unsigned Seed) { LoseAccount(Seed, TAccountKind::Stock); });
}

TEST(BadDay, TheFuturesAccountIsFreedAndLogsInAgain) {
    ForEachSeed("1-2", [](unsigned Seed) { LoseAccount(Seed, TAccountKind::Futures); });
}

// Files that are damaged

class BadDayWithFiles : public Test, public Basis::TBasisRig {
protected:
    BadDayWithFiles() : TBasisRig({.DebugLog = false}) {
        TradeBonds();
        TradeIndex();
        Controllor().GetOtherParamList()->SetFundRate(1.5);
        Controllor().GetTradeModeList()->AddMode("split")->SetOpenSplitAmount(2);
        // The library must have stopped before the files are read. That is why Sound is optional:
        // a plain member would be read before this body had traded anything.
        StopLibrary();
        Sound.emplace(*this);
    }

    // From the sound files and the ledger as it stands.
    void StartWith(const TCall& Damage) {
        Restart({}, [&] {
            // Goes first, so that each case damages the sound files and not what the case before
            // left behind.
            Sound->PutBack();
            Damage();
        });
    }

    bool TradeBonds() {
        const std::string Code = Bond::PinPair(*this);
        const auto Pair = Bond::TBondRig::Records()->GetItemsByCode(Bond::NearContract, Code);
        Settle();
        return Bond::TBondRig::Controllor()
            ->DoBothEntrust(Pair->GetArbNo(), Code, Bond::NearContract, Open, Prices, 1000, 1)
            .Accepted;
    }

    // One stock fills and the other rests.
    bool TradeIndex() {
        Exchange().SetFillMode(Sim::TFillMode::None, "600001");
        // The 300 that fill are saved as HoldAmount="300", the text that the test of an unreadable
        // holding replaces. Change both together.
        LoadLive(Open, {{"000001", 300}, {"600001", 200}});
        const auto Position = Book()->AddBasket(Basis::NearContract);
        Controllor().InitArbNoCounter(Position.Get(), Open, TLeg::Both, 0);
        const bool Bought = Controllor().BuyStockBasket(Position.Get(), Prices, nullptr).Ok;
        // Kept apart from the return, where && would skip the futures order after a refused
        // purchase.
        const bool Sold = Controllor().DoFutuEntrust(Basis::NearContract, Prices, 1, Open) != nullptr;
        Market().Step();
        Pass(1000, ClockStepMs);
        return Bought && Sold;
    }

    static constexpr TArbSide Open = TArbSide::Open;
    const TPriceLevelRec Prices = Bond::TakingPrices(Open);
    std::optional<TEngineFiles> Sound;
};

TEST_F(BadDayWithFiles, ADamagedDatabaseIsLeftAloneAndTheIndexEngineTrades) {
    for (const TDamage Damage : {TDamage::Garbage, TDamage::Truncated, TDamage::CorruptPage}) {
        SCOPED_TRACE(static_cast<int>(Damage));
        std::string Damaged;
        StartWith([&] { Damaged = DamageFile(Sound->Database, Damage); });
        EXPECT_THAT([&] { TradeBonds(); }, ThrowsMessage<Exception>(HasSubstr("DataNew.vx")));
        EXPECT_THAT(LogTexts("无法打开DataNew.vx"), SizeIs(1));
        EXPECT_TRUE(TradeIndex());
        // Stopping comes before the comparison, so that a save at shutdown would be noticed too.
        StopLibrary();
        EXPECT_TRUE(ReadFile(Sound->Database) == Damaged);
    }
}

TEST_F(BadDayWithFiles, ADamagedParameterFileIsKeptAndBothEnginesTrade) {
    for (const TDamage Damage : {TDamage::Garbage, TDamage::Truncated, TDamage::CorruptPage}) {
        SCOPED_TRACE(static_cast<int>(Damage));
        std::string Damaged;
        StartWith([&] { Damaged = DamageFile(Sound->Parameters, Damage); });
        EXPECT_TRUE(TradeBonds() && TradeIndex());
        EXPECT_THAT(LogTexts("参数文件Basis.xml已损坏"), SizeIs(1));
        // The constructor's contract was in the damaged file, so the one held here comes from this
        // pass alone.
        EXPECT_EQ(Held()->GetFutuHold()->GetHoldAmount(), 1);
        StopLibrary();
        // Searches the folder for the damaged bytes, as Basis.xml itself may have been written
        // anew.
        EXPECT_TRUE(FolderKeeps(ParamsOf(*this), Damaged));
    }
}

TEST_F(BadDayWithFiles, AHoldingThatCannotBeReadIsReportedAndItsTextKept) {
    StartWith([&] {
        // The new value has two letters O for the zeros, so it looks like 300 but is no number.
        WriteFile(Sound->Parameters,
                  ReplaceAll(Sound->ParameterBytes, R"(HoldAmount="300")", R"(HoldAmount="3OO")"));
    });
    EXPECT_TRUE(TradeIndex());
    EXPECT_THAT(LogTexts("无法读取的数值"), SizeIs(1));
    StopLibrary();
    EXPECT_THAT(ReadFile(Sound->Parameters), HasSubstr(R"(HoldAmountUnread="3OO")"));
}

// Every attribute gets the value, but for those by which an element is found.
std::string WithNonsense(std::string Text, std::string_view Value) {
    constexpr std::string_view Keys[] = {"version", "encoding", "Name", "Future", "Fund", "Code"};
    for (std::size_t At = 0; (At = Text.find("=\"", At)) != Text.npos;) {
        // The name runs from the last space to the equals sign: in ' HoldAmount="300"' it is
        // HoldAmount. An attribute must therefore follow a space.
        const std::size_t NameAt = Text.rfind(' ', At) + 1;
        const bool IsKey = std::ranges::count(Keys, Text.substr(NameAt, At - NameAt)) > 0;
        // Steps past the equals sign and the quote to the value. Keys need this too, or the search
        // would find the same place for ever.
        At += 2;
        if (!IsKey)
            Text.replace(At, Text.find('"', At) - At, Value);
    }
    return Text;
}

TEST_F(BadDayWithFiles, NonsenseInTheParameterFileBringsNothingDown) {
    for (const char* Value :
         {"", "乱码%s", "nan", "0", "-1", "1e308", "2147483647", "-2147483648", "922337203685477"}) {
        SCOPED_TRACE(Value);
        StartWith([&] { WriteFile(Sound->Parameters, WithNonsense(Sound->ParameterBytes, Value)); });
        // Codes are left as they were, so the item can be found, which it could not be had the
        // file been turned down as a whole.
        ASSERT_TRUE(Held() && Held()->GetHoldItem("600001")) << "the nonsense has been read";
        EXPECT_TRUE(TradeBonds());
        // The first call that throws skips the rest of the block.
        try {
            Controllor().CheckOpenInfo(Basis::NearContract, Prices, 1, TLeg::Both);
            Controllor().CheckCloseInfo(Basis::NearContract, TLeg::Both, 1);
            TradeIndex();
            Controllor().CancelAndReEntrustBoth(Held().Get(), Open, Prices, TLeg::Both);
        } catch (const Exception&) {
            // A figure that overflows fails its operation.
        }
        Pass(3000, ClockStepMs);

        TRelaxed<int> ThrownAtTheHost;
        // The handler holds a reference to this pass's counter, so it must be taken off again
        // before the pass ends.
        SetDebugOutput([&](std::string_view) { ThrownAtTheHost.Add(1); });
        Market().Step();
        Settle();
        SetDebugOutput({});
        EXPECT_EQ(ThrownAtTheHost, 0);
        EXPECT_THAT(LogTexts("异常"), SizeIs(Lt(10)));
    }
}

} // namespace
} // namespace Vantrel::System
