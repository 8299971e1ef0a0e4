/*
 * Sends a trader through the same work on days when something is broken: the disk, a file, an
 * account or a library of the host. Each test checks what still trades, what the trader is told
 * and that no boxes pile up afterwards. The rig's own library stays off, since the trader brings a
 * workstation of his own. Most faults need files from an earlier day, so these tests trade first,
 * restart on the next day and only then break something.
 */
#include "uHomeFaults.h"
#include "uHostTest.h"
#include "uTraderAtDesk.h"

namespace Vantrel::System {
namespace {

using namespace testing;

constexpr std::size_t Stocks = 10;
// Compared with IsSupersetOf, so a further window does no harm, but one that stays shut fails the
// test.
const TStrings AllWindows{"TfrmVantrelMonitor",
                          "TfrmBondMonitor_CTD",
                          "TfrmBond_TQBZ",
                          "TfrmBasisArbGroup",
                          "TfrmBond_TQBZ_Entrust",
                          "TfrmArbtab",
                          "TfrmBond_Entrust",
                          "TfrmAccountLogin",
                          "TfrmBondParamSet",
                          "TfrmBondCTD_ZZGZ",
                          "TfrmBondCTD_info",
                          "TfrmBondCTD_ZST",
                          "TfrmBondCTD_BondPrice",
                          "TfrmBondCTD_Group",
                          "TfrmBondCTD_Group_info",
                          "TfrmBondCTD_Group_Stcokinfo",
                          "TfrmCombSet",
                          "TfrmCombInfoEdit",
                          "TfrmDetailEdit",
                          "TfrmShowHQFlag",
                          "TfrmETFImport",
                          "TfrmBasisDownServerSel",
                          "TfrmCombDownLoadMng"};

class BadDayAtDesk : public THostTest {
protected:
    BadDayAtDesk() : THostTest({.StartLibrary = false}) {}

    static void Work(TTraderAtDesk& Trader) {
        Trader.TradeBonds();
        Trader.TradeIndex(Stocks);
        Trader.VisitDialogs();
    }

    // Leaves both engines' files as a day of trading does.
    void TradeAndGoHome() {
        // The trader leaves at the end of the function and closes the workstation, so a following
        // Restart finds nothing of it on the old host.
        TTraderAtDesk Trader(*this);
        Trader.OpenFrames();
        Trader.TradeBonds();
        Trader.TradeIndex(Stocks);
    }

    // File names are appended as they are, so this must end in a delimiter.
    std::string Params() { return SubFolder(Home(), "Params"); }
    static TDateTime NextDay() { return StartDate().AddDays(1); }

    bool Traded(const char* Contract) {
        // Without TodayOnly, an order from TradeAndGoHome could pass for one of the day under
        // test.
        return !Exchange().Orders({.Code = Contract, .TodayOnly = true}).empty();
    }
    bool TradedBonds() { return Traded("TF2406"); }
    // The index engine must have sent both legs, the future and a stock.
    bool TradedIndex() { return Traded("IF2405") && Traded("000001"); }

    // The frames' timers all come round in this time, and none of them may open a box that the trader did not
    // ask for.
    void ExpectPeace(const TTraderAtDesk& Trader) {
        // Exceptions and message boxes both count, since either would interrupt the trader. Only
        // the growth matters: complaints from the work before are allowed.
        const auto Boxes = [&] { return Trader.Errors().size() + MessageBoxes().Shown().size(); };
        const std::size_t Before = Boxes();
        Pass(12'000, 2000);
        EXPECT_EQ(Boxes(), Before) << PrintToString(Trader.Errors());
    }

    void WorkWithoutSaves(TTraderAtDesk& Trader) {
        Trader.OpenFrames();
        Work(Trader);
        ExpectPeace(Trader);
        EXPECT_THAT(Trader.Seen(), IsSupersetOf(AllWindows));
        EXPECT_TRUE(TradedBonds() && TradedIndex());
        EXPECT_TRUE(Logged("保存期货委托失败") && Logged("参数文件保存失败"));
        // A save that fails may be tried again and again, but must not fill the log with a line
        // for each attempt.
        EXPECT_THAT(LogTexts("保存"), SizeIs(Lt(10)));
    }
};

TEST_F(BadDayAtDesk, AFullDisk) {
    TradeAndGoHome();
    Restart(NextDay());
    // Without an argument the limit is 0 bytes. Declared before the trader, the fault outlasts
    // him, so the workstation also has to close on the full disk.
    const TFullDisk Fault;
    TTraderAtDesk Trader(*this);
    WorkWithoutSaves(Trader);
}

// A store that would take no record stops the bond engine before its first order, and the index engine trades
// on with its saves owed.
TEST_F(BadDayAtDesk, AReadOnlyHome) {
    TradeAndGoHome();
    Restart(NextDay());
    // Declared before the trader but filled after he has come: the workstation starts on a
    // writable home, meets the fault when its frames open, and is closed before the folder becomes
    // writable again.
    std::optional<TReadOnlyFolder> Fault;
    TTraderAtDesk Trader(*this);
    Fault.emplace(Home());
    Trader.OpenFrames();
    Work(Trader);
    ExpectPeace(Trader);
    EXPECT_THAT(Trader.Errors(), Contains(HasSubstr("DataNew.vx")));
    EXPECT_TRUE(Logged("无法打开DataNew.vx：file cannot be written"));
    EXPECT_FALSE(TradedBonds());
    EXPECT_TRUE(TradedIndex());
    EXPECT_TRUE(Logged("参数文件保存失败"));
}

// Unlike in AFullDisk, there is no DataNew.vx from an earlier day, so the bond engine has no store
// to open and must not trade.
TEST_F(BadDayAtDesk, AFullDiskOnTheFirstDay) {
    const TFullDisk Fault;
    TTraderAtDesk Trader(*this);
    Trader.OpenFrames();
    Work(Trader);
    ExpectPeace(Trader);
    EXPECT_TRUE(Logged("无法打开DataNew.vx"));
    EXPECT_FALSE(TradedBonds()) << "without a record, no order could be followed";
}

TEST_F(BadDayAtDesk, ADamagedDatabaseStopsOnlyTheBondEngine) {
    TradeAndGoHome();
    Restart(NextDay());
    // Done after the restart and before the trader comes, so that no workstation has the file open
    // while it is rewritten.
    const std::string Damaged = DamageFile(Params() + "DataNew.vx", TDamage::CorruptPage);
    {
        TTraderAtDesk Trader(*this);
        Trader.OpenFrames();
        Work(Trader);
        ExpectPeace(Trader);
        EXPECT_THAT(Trader.Errors(), Contains(HasSubstr("DataNew.vx")));
    }
    EXPECT_FALSE(TradedBonds());
    EXPECT_TRUE(TradedIndex());
    // The trader has left by now, so this covers the closing of the workstation too: nothing may
    // have written to the damaged file. A plain comparison keeps a failure from printing the whole
    // database.
    EXPECT_TRUE(ReadFile(Params() + "DataNew.vx") == Damaged);
}

TEST_F(BadDayAtDesk, ADamagedParameterFileIsSetAsideAndAllWorks) {
    TradeAndGoHome();
    Restart(NextDay());
    // Half of an XML document lacks its closing tags, so it cannot be read as a whole one.
    const std::string Damaged = DamageFile(Params() + "Basis.xml", TDamage::Truncated);
    {
        TTraderAtDesk Trader(*this);
        Trader.OpenFrames();
        Work(Trader);
        EXPECT_THAT(Trader.Seen(), IsSupersetOf(AllWindows));
        EXPECT_THAT(Trader.Errors(), IsEmpty());
    }
    EXPECT_TRUE(Logged("参数文件Basis.xml已损坏"));
    EXPECT_TRUE(TradedBonds() && TradedIndex());
    EXPECT_TRUE(FolderKeeps(Params(), Damaged));
}

class BadDayAtDeskWithoutAccount : public BadDayAtDesk, public WithParamInterface<TAccountKind> {};

TEST_P(BadDayAtDeskWithoutAccount, TradesAgainAfterANewLogin) {
    const std::string ID(GetParam() == TAccountKind::Stock ? Sim::StockAccountID : Sim::FuturesAccountID);
    // Keeps the first orders open until FillAll below.
    Exchange().SetFillMode(Sim::TFillMode::None);
    TTraderAtDesk Trader(*this);
    Trader.OpenFrames();
    Trader.TradeBonds();
    Trader.TradeIndex(Stocks);

    // The open orders are filled just before the account goes, so the trader loses it with a
    // position in hand.
    Market().Step();
    Exchange().FillAll();
    Exchange().FreeAccount(ID);
    Work(Trader);
    ExpectPeace(Trader);

    // The same ID comes back, as after a new login to the same account.
    Exchange().AddAccount({.ID = ID, .Kind = GetParam()});
    const auto FuturesOrders = [&] {
        return std::pair(Exchange().Orders({.Code = "TF2406"}).size(),
                         Exchange().Orders({.Code = "IF2405"}).size());
    };
    // The earlier orders are still listed, so only the difference tells: counts of 2 and 1 must
    // become 3 and 2 after one more round of work.
    const auto [OfBonds, OfIndex] = FuturesOrders();
    Work(Trader);
    EXPECT_EQ(FuturesOrders(), std::pair(OfBonds + 1, OfIndex + 1));
    EXPECT_THAT(Trader.Seen(), IsSupersetOf(AllWindows));
    EXPECT_THAT(Trader.Errors(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, BadDayAtDeskWithoutAccount, Values(TAccountKind::Stock, TAccountKind::Futures),
                         [](const auto& Case) {
                             // Names the cases, which would otherwise be numbered.
                             return Case.param == TAccountKind::Stock ? "Stock" : "Futures";
                         });

// The defaults describe a library that nobody misses: a row with just a name expects both engines
// to trade, all windows to open and no error.
struct TMissingLibrary {
    const char* Name;
    bool BondsTrade = true;
    bool IndexTrades = true;
    const char* Complaint = nullptr;

    // Found by GoogleTest through the argument's type. Without it a failing case would be shown as
    // raw bytes.
    friend void PrintTo(const TMissingLibrary& Case, std::ostream* Out) { *Out << Case.Name; }
};

constexpr TMissingLibrary MissingLibraries[] = {
    {HostLibrary::Params, true, false, "cannot open \"Basis.xml\""},
    {HostLibrary::BizContnr, false, false, "委托价格不合法"}, // no quotes
    {HostLibrary::CoreObjects, false, false, "请选择股票账户"},
    {HostLibrary::SysAPIs, false, true}, // no message box, so no order can be confirmed
    {HostLibrary::Resources},
    {HostLibrary::Debug},
    {HostLibrary::Security},
    {HostLibrary::Futures},
    {HostLibrary::Skin},
    {HostLibrary::BizParams},
    {HostLibrary::Login},
    {HostLibrary::Layout},
};

class BadDayAtDeskWithoutLibrary : public BadDayAtDesk, public WithParamInterface<TMissingLibrary> {};

TEST_P(BadDayAtDeskWithoutLibrary, WhatDoesNotNeedItWorks) {
    // Must come before the trader, whose constructor starts the workstation.
    Loader().SetOffered(GetParam().Name, false);
    TTraderAtDesk Trader(*this);
    Trader.OpenFrames();
    Work(Trader);
    ExpectPeace(Trader);
    EXPECT_EQ(TradedBonds(), GetParam().BondsTrade);
    EXPECT_EQ(TradedIndex(), GetParam().IndexTrades);
    // The complaint may turn up as an exception, a message box or a log line, so all three are
    // searched as one text. A case without one must show all windows and no exception, even
    // SysAPIs, where the bonds do not trade.
    if (const char* Complaint = GetParam().Complaint) {
        EXPECT_THAT(Join(Trader.Errors(), "") + Join(MessageBoxes().TakeTexts(), "") + Join(LogTexts(), ""),
                    HasSubstr(Complaint));
    } else {
        EXPECT_THAT(Trader.Seen(), IsSupersetOf(AllWindows));
        EXPECT_THAT(Trader.Errors(), IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(, BadDayAtDeskWithoutLibrary, ValuesIn(MissingLibraries));

} // namespace
} // namespace Vantrel::System
