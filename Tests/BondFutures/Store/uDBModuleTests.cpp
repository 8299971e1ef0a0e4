/*
 * Exercises the module behind GetDBModule against a real SQLite file and checks both ends: what
 * its calls return, and what the file holds when opened directly. Tests build rows with BondOrder
 * and FutuOrder, reach the file past the module through Exec and Ask, and restart the library so
 * that a value must come from disk rather than from memory. The later tests put a damaged, locked,
 * read-only or differently shaped file in place before the module opens it. They then expect
 * either a refusal that leaves the bytes as they were, or a day's records that survive a restart.
 * Failure shows as an EDatabaseError, as a return of -1 or 0, or only in the logs, depending on
 * the call.
 */
#include "uDBModule.h"
#include "uHomeFaults.h"
#include "uHostTest.h"
#include "uSystemConst.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <functional>
#include <optional>

namespace Vantrel::Bond {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Dates are texts of eight digits, year first. The calls that lapse old orders take no date, so
// their expectations hold only while the module's current day is this one.
constexpr const char* Today = "20240514";

// Builds an order of pair 1 with just its address and amounts; the other fields keep the row
// type's defaults, so a loaded row can be compared whole with the one inserted. The amounts are
// not checked against each other: 500, 100, 0 is an order with 400 still open.
TBondEntrustRow BondOrder(const char* Date, const char* No, char Side, int Amount, int Filled, int Cancelled) {
    TBondEntrustRow Order;
    Order.ArbNo = 1;
    Order.EntrustDate = Date;
    Order.EntrustNo = No;
    Order.StockCode = "019547";
    Order.EntrustBs = Side;
    Order.EntrustAmount = Amount;
    Order.BusinessAmount = Filled;
    Order.CancelAmount = Cancelled;
    return Order;
}

// The futures counterpart of BondOrder, also for pair 1. It leaves the hedge type and combination
// at their defaults, so a test that needs an order tied to a combination sets CombinId itself.
TFutuEntrustRow FutuOrder(const char* Date, const char* No, TOpenClose Direction, int Amount, int Filled,
                          int Cancelled) {
    TFutuEntrustRow Order;
    Order.ArbNo = 1;
    Order.EntrustDate = Date;
    Order.EntrustNo = No;
    Order.ContractCode = "TF2406";
    Order.FuturesDirection = Direction;
    Order.EntrustAmount = Amount;
    Order.BusinessAmount = Filled;
    Order.CancelAmount = Cancelled;
    return Order;
}

// Takes one field from each row through a member pointer and keeps the order of the rows, so that
// a test can compare a single flag without spelling out whole rows.
template <class TRow, class T>
std::vector<T> Column(const std::vector<TRow>& Rows, T TRow::*Field) {
    std::vector<T> Values;
    for (const TRow& Row : Rows)
        Values.push_back(Row.*Field);
    return Values;
}

class TDBModuleTest : public THostTest {
protected:
    // Asks for the module on each use instead of keeping a reference, because tests stop and start
    // the library in between. A bare DB() call serves to have the file opened, and if need be
    // created, at that point.
    static TDBModule& DB() { return GetDBModule(); }

    // Past the module, as another program would.
    void Exec(const std::string& Sql) {
        // The connection is a temporary that closes at the end of the statement, so it leaves no
        // lock behind for the module to meet. It may create the file, which tests rely on after
        // deleting it, and it runs several statements separated by semicolons.
        SQLite::Database(FFile, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE).exec(Sql);
    }
    // Opens read-only, which is the library's default, so the file must already exist. Only the
    // first column of the first row is returned, as text: a count of none reads "0".
    std::string Ask(const std::string& Sql) { return SQLite::Database(FFile).execAndGet(Sql).getString(); }

    // Must stay declared before FFile, which is built from it: members are initialised in the
    // order of their declaration.
    const std::string FParams = GetSystemConst().ParamPath();
    const std::string FFile = FParams + "DataNew.vx";
};

TEST_F(TDBModuleTest, ANewFileGetsItsTablesWithTheColumnsInTheFilesOrder) {
    // Has the module create the file first, since the read-only connection in Ask could not.
    DB();
    // Indexes are filtered out by type, so the text pins just the tables and the order in which
    // they were created.
    EXPECT_EQ(Ask("select group_concat(name, ' ') from sqlite_master where type = 'table'"),
              "VantrelControl BondArbMain BondStockEntrust BondFutuEntrust bondinfo BondCombinMain "
              "BondCombinSub CTD");
    // No columns are named, so each value lands by position. A column moved in the module's table
    // would put a value into the wrong field and fail the comparison below.
    Exec("insert into BondStockEntrust values (1, '20240514', '7', 'R7', '019547', '16国债19', '1', '2', "
         "100.12, 300,"
         " 100.1, 200, 100, 20020, '5', 'A100', 1)");
    // Enumerations are stored as plain numbers: 3 reads back as Financial, 1 as Close, 0 as Buy, 1
    // as Hedge and 5 as PartCancelled, so renumbering an enumerator would misread existing files.
    // The filled amount 2 stands before the ordered amount 5 here, while the bond table has the
    // ordered amount first.
    Exec("insert into BondFutuEntrust values (1, '20240514', '8', 'F100', 3, 'TF2406', 1, 97.25, 0, 1, 5, "
         "'93001',"
         " '93002', 2, 5, 3, 1945000, 1, 'S1', '12')");

    EXPECT_THAT(DB().LoadBondStockEntrust(1),
                ElementsAre(TBondEntrustRow{1, Today, "7", "R7", "019547", "16国债19", '1', '2', 100.12_cur,
                                            300, 100.1_cur, 200, 100, 20020, '5', "A100", true}));
    EXPECT_THAT(DB().LoadBondFutuEntrust(1), ElementsAre(TFutuEntrustRow{1,
                                                                         Today,
                                                                         "8",
                                                                         "F100",
                                                                         TFutuExchange::Financial,
                                                                         "TF2406",
                                                                         TOpenClose::Close,
                                                                         97.25_cur,
                                                                         TBuySell::Buy,
                                                                         THedgeType::Hedge,
                                                                         TEntrustState::PartCancelled,
                                                                         "93001",
                                                                         "93002",
                                                                         2,
                                                                         5,
                                                                         3,
                                                                         1945000,
                                                                         true,
                                                                         "S1",
                                                                         "12"}));
}

TEST_F(TDBModuleTest, NumbersAreNotGivenTwiceWithinARun) {
    // A pair of accounts keeps its number. F1 with S1 gets 1, F1 with S2 gets 2, and f1 with s1
    // finds 1 again, so letter case does not make a new pair.
    EXPECT_EQ(DB().GetBasisNo("F1", "S1"), 1);
    EXPECT_EQ(DB().GetBasisNo("F1", "S2"), 2);
    EXPECT_EQ(DB().GetBasisNo("f1", "s1"), 1);

    EXPECT_EQ(DB().InsertBondArbMain(1, "TF2406", "019547"), 1);
    EXPECT_EQ(DB().InsertBondArbMain(1, "TF2409", "019547"), 2);
    // Removes the greatest number, 2. The next record must still get 3, because something in this
    // run may already refer to 2.
    DB().DeleteBondArb(2);
    EXPECT_EQ(DB().InsertBondArbMain(2, "TF2409", ""), 3);
    DB().DeleteBondArb(3);

    RestartLibrary();
    EXPECT_EQ(DB().GetBasisNo("F1", "S2"), 2);
    // Records 2 and 3 are gone from the file, so after a restart the greatest number is 1 again.
    // Deleted numbers are held back within a run, not across runs.
    EXPECT_EQ(DB().GetMaxNo(TNumberKind::ArbNo), 1);
}

TEST_F(TDBModuleTest, ARecordComesBackWithItsTextsUnchangedAndItsMoneyInFen) {
    // This record of pair 2 is there to stay untouched. If the update below reached more than its
    // own record, the empty name expected at the end would be overwritten.
    DB().InsertBondArbMain(2, "TF2406", "other");
    DB().InsertBondArbMain(1, "TF2406", "019547");
    TBondArbRow Record = DB().LoadBondArbList(1).at(0);
    // Spliced into a statement, the quote would end the text and the rest would run as SQL. It has
    // to come back as plain data.
    Record.StockName = "国债'); drop table CTD; --";
    // The third decimal is dropped by rounding on the way to the file: 97.257 is stored as 97.26,
    // which is why the expected record is changed after the restart.
    Record.FutuOpenCostPrice = 97.257_cur;
    // Fifteen significant digits, about as many as a double is sure to carry, so a loss in
    // conversion on the way to or from the file would show in the last fen.
    Record.StockCost = 9'876'543'210'987.65_cur;
    Record.FutuFloatProfit = -0.01_cur;
    // Larger than 32 bits can hold (4,294,967,295), so the count must be stored and read as a
    // 64-bit number.
    Record.StockBuyTotal = 5'000'000'000;
    DB().UpdateBondArbDataItem(Record);

    RestartLibrary();
    Record.FutuOpenCostPrice = 97.26_cur;
    EXPECT_THAT(DB().LoadBondArbList(1), ElementsAre(Record));
    EXPECT_EQ(DB().LoadBondArbList(2).at(0).StockName, "");
}

TEST_F(TDBModuleTest, AnOrderIsAddressedByItsDayAndEarlierDaysLapse) {
    // Both days use order number 7, so only the date tells the two rows apart.
    for (const char* Date : {"20240513", Today}) {
        DB().InsertBondStockEntrust(BondOrder(Date, "7", '1', 500, 100, 0));
        DB().InsertBondFutuEntrust(FutuOrder(Date, "7", TOpenClose::Open, 5, 1, 0));
    }
    // Raises today's filled amount from 100 to 300. The row of 20240513 must keep its 100, which
    // an update that looked at the number alone would overwrite.
    DB().UpdateBondEntrustItem(BondOrder(Today, "7", '1', 500, 300, 0));
    DB().UpdateBondFutuEntrust(FutuOrder(Today, "7", TOpenClose::Open, 5, 3, 0));
    // What an earlier day left open counts as cancelled: 500 ordered less 100 filled gives 400,
    // and for the futures 5 less 1 gives 4. Today's orders keep 0, although 200 bonds and 2
    // contracts are still open, because they may yet be filled.
    DB().FixStockCancelAmount();
    DB().FixFutuCancelAmount();

    EXPECT_THAT(DB().LoadBondStockEntrust(1), ElementsAre(BondOrder("20240513", "7", '1', 500, 100, 400),
                                                          BondOrder(Today, "7", '1', 500, 300, 0)));
    EXPECT_THAT(DB().LoadBondFutuEntrust(1), ElementsAre(FutuOrder("20240513", "7", TOpenClose::Open, 5, 1, 4),
                                                         FutuOrder(Today, "7", TOpenClose::Open, 5, 3, 0)));
}

TEST_F(TDBModuleTest, OnlyTheSidesCancelledOrdersAreMarkedAsPlacedAgain) {
    // Three orders that differ in one respect each: order 1 is cancelled on side '1', order 2 is
    // cancelled on side '2', and order 3 is on side '2' but still open.
    DB().InsertBondStockEntrust(BondOrder(Today, "1", '1', 500, 0, 500));
    DB().InsertBondStockEntrust(BondOrder(Today, "2", '2', 500, 0, 500));
    DB().InsertBondStockEntrust(BondOrder(Today, "3", '2', 500, 0, 0));
    // With true the call takes side '2', so only order 2 is marked. Order 3 has nothing cancelled
    // to place again.
    DB().SetStockReissued(1, true);
    // Pair 2 has no orders here. The call must not reach order 1 of pair 1, whose side it would
    // otherwise fit.
    DB().SetStockReissued(2, false);
    EXPECT_THAT(Column(DB().LoadBondStockEntrust(1), &TBondEntrustRow::IsReissued),
                ElementsAre(false, true, false));

    DB().InsertBondFutuEntrust(FutuOrder(Today, "4", TOpenClose::Open, 5, 0, 5));
    DB().InsertBondFutuEntrust(FutuOrder(Today, "5", TOpenClose::CloseToday, 5, 0, 5));
    // Close also covers orders placed as CloseToday, so this call marks order 5.
    DB().SetFutuReissued(1, TOpenClose::Close);
    // The direction fits order 4, but the purpose is a hedge for combination 3, which order 4 does
    // not carry, so it stays unmarked.
    DB().SetFutuReissued(1, TOpenClose::Open, TOrderPurpose{THedgeType::Hedge, "3"});
    EXPECT_THAT(Column(DB().LoadBondFutuEntrust(1), &TFutuEntrustRow::IsReissued), ElementsAre(false, true));
}

TEST_F(TDBModuleTest, KeepsBondsCombinationsAndTheChosenCTD) {
    DB().InsertBondInfo({"019547", 100, 3.27_cur, 0.03_cur, "20160822", "20160822", "20460822", 2});
    // The same code again replaces the bond instead of adding a second row, so the rates joined
    // from all rows are just "3.5".
    DB().InsertBondInfo({"019547", 100, 3.5_cur, 0.03_cur, "20160822", "20160822", "20460822", 1});
    EXPECT_EQ(Ask("select group_concat(CouponRate) from bondinfo"), "3.5");
    DB().DeleteBondInfo("019547");
    EXPECT_EQ(Ask("select count(*) from bondinfo"), "0");

    // The number in the row passed is not used; the module assigns the next one and returns it.
    // The members are deliberately out of alphabetical order.
    EXPECT_EQ(DB().InsertBondCombin({0, "甲", 1, {"b,2", "a,1"}}), 1);
    // A combination without members is stored and uses up number 2, yet the load further down
    // leaves it out.
    EXPECT_EQ(DB().InsertBondCombin({0, "empty", 0, {}}), 2);
    EXPECT_EQ(DB().InsertBondCombin({0, "乙", 0, {"c,0.4"}}), 3);
    EXPECT_EQ(DB().InsertBondCombin({0, "gone", 0, {"d,1"}}), 4);
    TFutuEntrustRow Hedge = FutuOrder(Today, "7", TOpenClose::Open, 2, 0, 0);
    Hedge.CombinId = "4";
    DB().InsertBondFutuEntrust(Hedge);
    // The new list takes the place of the old one as a whole: "a,1" goes, "b,2" stays, and the
    // order is that of the list given.
    DB().UpdateBondCombinSub(1, {"z,3", "b,2"});
    DB().DeleteBondCombin(4);
    EXPECT_THAT(DB().LoadBondCombin(),
                ElementsAre(TBondCombinRow{1, "甲", 1, {"z,3", "b,2"}}, TBondCombinRow{3, "乙", 0, {"c,0.4"}}));
    // The hedge still names the one deleted, and would pass to a new one of its number; so would members that
    // another program left without their combination.
    Exec("insert into BondCombinSub values (5, 'left,1')");
    // Number 4 is still named by the hedging order and 5 by the stray member, so the next free
    // number is 6. Counting from the combinations table alone would give 4, since its greatest
    // remaining number is 3.
    EXPECT_EQ(DB().InsertBondCombin({0, "丙", 0, {"e,1"}}), 6);

    EXPECT_EQ(DB().GetCTD("TF2406"), "");
    DB().SetCTD("TF2406", "first");
    // Setting a contract a second time replaces its bond, which the row count below confirms.
    DB().SetCTD("TF2406", "second");
    EXPECT_EQ(DB().GetCTD("TF2406"), "second");
    EXPECT_EQ(Ask("select count(*) from CTD"), "1");
}

TEST_F(TDBModuleTest, AnOperationThatFailsHalfWayChangesNothingAndIsReported) {
    // Number 1 is what the first combination in a new file receives, so this row can also serve as
    // the expected result of the load.
    const TBondCombinRow Kept{1, "甲", 0, {"a,1", "b,2"}};
    DB().InsertBondCombin(Kept);
    DB().InsertBondArbMain(1, "TF2406", "019547");
    DB().InsertBondFutuEntrust(FutuOrder(Today, "7", TOpenClose::Open, 5, 1, 0));
    // Only 'bad,1' is refused, so "c,1" has already gone in when the failure comes. raise(fail)
    // does not undo earlier changes or end the transaction, which leaves it to the module to roll
    // back.
    Exec("create trigger Full before insert on BondCombinSub when new.BondCode = 'bad,1'"
         " begin select raise(fail, 'no room'); end;"
         "create trigger Stuck before delete on BondArbMain begin select raise(fail, 'no room'); end");

    EXPECT_THROW(DB().UpdateBondCombinSub(1, {"c,1", "bad,1"}), EDatabaseError);
    // Unlike the update before it, this call reports failure by returning -1 and does not throw.
    EXPECT_EQ(DB().InsertBondCombin({0, "乙", 0, {"c,1", "bad,1"}}), -1);
    EXPECT_THROW(DB().DeleteBondArb(1), EDatabaseError);

    EXPECT_THAT(DB().LoadBondCombin(), ElementsAre(Kept));
    // The combination that failed had already been given a number; its main row must have been
    // taken back together with its first member.
    EXPECT_EQ(DB().GetMaxNo(TNumberKind::CombinId), 1);
    // Deleting the record also covers its orders. With the main row refused, the futures order
    // must still be there.
    EXPECT_EQ(DB().LoadBondFutuEntrust(1).size(), 1U);
    EXPECT_EQ(LogLines("no room").size(), 2U) << "the combination's second failure repeats its first";
    EXPECT_TRUE(DebugLogged("insert into BondCombinMain 异常:"));
}

// A list that is short of what the file holds must not pass for the whole of it.
TEST_F(TDBModuleTest, ALoadThatFailsIsSaidInTheBusinessLog) {
    // The file has to be opened while it is whole. If the tables were renamed first, the opening
    // would deal with their absence and the loads would not be what fails.
    DB();
    for (const char* Table : {"BondArbMain", "BondStockEntrust", "BondFutuEntrust", "BondCombinSub", "CTD"})
        Exec(Format("alter table %s rename to Away%s", Table, Table));
    // Pairs the message expected in the business log with the load that should cause it. DB is
    // static, so the lambdas capture nothing.
    const struct {
        const char* Said;
        std::function<void()> Load;
    } Loads[] = {
        {"读取套利信息失败", [] { DB().LoadBondArbList(1); }},
        {"读取国债委托失败", [] { DB().LoadBondStockEntrust(1); }},
        {"读取期货委托失败", [] { DB().LoadBondFutuEntrust(1); }},
        {"读取国债组合失败", [] { DB().LoadBondCombin(); }},
        {"读取最便宜可交割券失败", [] { DB().GetCTD("TF2406"); }},
    };
    for (const auto& Case : Loads) {
        SCOPED_TRACE(Case.Said);
        EXPECT_THROW(Case.Load(), EDatabaseError);
        // Exactly one line for each failed load, carrying SQLite's own reason.
        EXPECT_THAT(LogTexts(Case.Said), ElementsAre(HasSubstr("no such table")));
    }
}

TEST_F(TDBModuleTest, AGreatestNumberThatCannotBeReadIsNotTakenForZero) {
    DB().InsertBondArbMain(1, "TF2406", "019547");
    // Drops whatever the module remembers of the greatest number. The DB() call after it opens the
    // file again before the table is taken away.
    RestartLibrary();
    DB();
    Exec("alter table BondArbMain rename to Away");
    // A failed read gives 0, the same answer as for an empty table, so a caller cannot tell the
    // two apart from the return value.
    EXPECT_EQ(DB().GetMaxNo(TNumberKind::ArbNo), 0);
    // Adding 1 to that 0 would give number 1, which an existing record already has. The insert
    // must therefore fail instead.
    EXPECT_THROW(DB().InsertBondArbMain(1, "TF2409", "019547"), EDatabaseError);

    Exec("alter table Away rename to BondArbMain");
    // The same open module recovers once the table is back and reads 1 from it, so the failure
    // before was not remembered as an answer.
    EXPECT_EQ(DB().InsertBondArbMain(1, "TF2409", "019547"), 2);
}

TEST_F(TDBModuleTest, ADamagedFileIsLeftAsItIsAndEveryOperationFails) {
    DB().InsertBondArbMain(1, "TF2406", "019547");
    const std::string Sound = ReadFile(FFile);
    // SQLite's default page size, so that the cuts below fall on page boundaries.
    constexpr std::size_t Page = 4096;

    // One stray byte, three pages of filler, the good file cut after its third page, and the good
    // file with its third page overwritten. The last two keep their first page with SQLite's
    // header, so a look at the header alone would accept them.
    for (const std::string& Damaged : {std::string("x"), std::string(3 * Page, 'x'), Sound.substr(0, 3 * Page),
                                       std::string(Sound).replace(2 * Page, Page, Page, 'x')}) {
        Restart({}, [&] { WriteFile(FFile, Damaged); });
        EXPECT_THROW(DB().GetBasisNo("F1", "S1"), EDatabaseError);
        EXPECT_THROW(DB().LoadBondCombin(), EDatabaseError);
        EXPECT_THROW(DB().SetCTD("TF2406", "019547"), EDatabaseError);
        // From here on the calls do not throw. The greatest number is given as 0, the combination
        // as -1, and the three calls after them return normally, so their failure shows only in
        // the logs.
        EXPECT_EQ(DB().GetMaxNo(TNumberKind::ArbNo), 0);
        EXPECT_EQ(DB().InsertBondCombin({0, "甲", 0, {"a,1"}}), -1);
        DB().InsertBondInfo({});
        DB().UpdateBondArbDataItem({});
        DB().UpdateBondEntrustItem({});

        EXPECT_TRUE(DebugLogged("adoConn.Connected异常:"));
        EXPECT_TRUE(Logged("无法打开DataNew.vx"));
        EXPECT_EQ(LogLines("保存").size(), 6U);
        // Compared inside EXPECT_TRUE so that a mismatch does not print the binary contents of
        // both files.
        EXPECT_TRUE(ReadFile(FFile) == Damaged);
    }
}

// Otherwise orders would go out whose records the file then refuses, and a restart would not know them.
TEST_F(TDBModuleTest, AFileThatCannotBeWrittenIsNotOpenedAndStaysAsItIs) {
    // The one record by which the end of the test recognises that this very file is in use again.
    DB().InsertBondArbMain(1, "TF2406", "019547");
    StopLibrary();
    // Listed after the stop, when the module holds nothing open, so that a journal left by a
    // refused start would show as a difference.
    const TStrings Files = ListDirectory(FParams);
    const struct {
        bool FilesToo;
        const char* Reason;
        const char* Before = "";
    } Cases[] = {
        {true, "file cannot be written"},
        // The file takes writes, but its folder takes no journal.
        {false, "file cannot be written"},
        // As made by an earlier version, without the table that a later one added.
        {true, "file cannot be written", "drop table CTD"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Reason);
        // Keeps the count of log lines to the current case; the check below allows exactly one.
        ClearLogs();
        // Runs nothing for the first two cases, whose text is empty. The bytes are read after it,
        // so that the dropped table is not counted as a change by the module.
        Exec(Case.Before);
        const std::string Before = ReadFile(FFile);
        {
            // Lives in a block of its own so that the folder is writable again for the next case.
            // The library is stopped inside the block, so its closing must not change the file
            // either.
            const TReadOnlyFolder Fault(Home(), Case.FilesToo);
            StartLibrary();
            // Even a plain read is refused: the module does not fall back to using such a file for
            // reading only.
            EXPECT_THROW(DB().LoadBondArbList(1), EDatabaseError);
            EXPECT_THROW(DB().GetBasisNo("F1", "S1"), EDatabaseError);
            EXPECT_EQ(DB().InsertBondCombin({0, "甲", 0, {"a,1"}}), -1);
            StopLibrary();
        }
        // Three operations failed, but the reason for not opening is logged once.
        EXPECT_THAT(LogTexts("无法打开DataNew.vx"), ElementsAre(HasSubstr(Case.Reason)));
        EXPECT_TRUE(ReadFile(FFile) == Before);
        EXPECT_EQ(ListDirectory(FParams), Files);
    }
    // The last case left the file without CTD, so this start also has to accept a file that lacks
    // one of the tables.
    StartLibrary();
    EXPECT_EQ(DB().LoadBondArbList(1).size(), 1U) << "once it can be written, the next start uses it";
}

// A backup, say, that is writing the file as the program starts. Orders may go out before the file is free
// again.
TEST_F(TDBModuleTest, AFileThatAnotherProgramHoldsAtTheStartIsUsedAndTheTraderIsTold) {
    // Stores the pair before the file is held, so that the same question after the lock is
    // released can be answered from the file.
    EXPECT_EQ(DB().GetBasisNo("F1", "S1"), 1);
    std::optional<SQLite::Database> Other;
    // The lock is taken between the two runs. "begin immediate" claims the right to write at once
    // and still lets others read, so the module can open the file but cannot try a write.
    Restart({}, [&] {
        Other.emplace(FFile, SQLite::OPEN_READWRITE);
        Other->exec("begin immediate");
    });
    DB();
    // A warning that saving may fail, and not a refusal as for a file that is read-only: the lock
    // is expected to pass.
    EXPECT_THAT(LogTexts("DataNew.vx"), ElementsAre("未能检验DataNew.vx，保存可能失败：database is locked"));
    Other->exec("rollback");
    Other.reset();
    EXPECT_EQ(DB().GetBasisNo("F1", "S1"), 1);
    // A new pair needs a write. It succeeds on the module opened during the lock, without another
    // restart.
    EXPECT_EQ(DB().GetBasisNo("F2", "S1"), 2);
}

// Changes the first occurrence only. If Old is not in the text, find gives npos and replace
// throws, so a mistyped column list stops the test instead of quietly leaving the table as it was.
std::string Replaced(std::string Text, const std::string& Old, const std::string& New) {
    return Text.replace(Text.find(Old), Old.size(), New);
}

// The tables' columns as every version of this program has made them.
const std::string ArbColumns =
    "ArbNo INTEGER, BasisNo INTEGER, FutuCode TEXT, StockCode TEXT, StockName TEXT, FutuArbHold INTEGER,"
    " FutuAccountHold INTEGER, StockArbHold INTEGER, StockAccountHold INTEGER, StockCost MONEY,"
    " StockRevenue MONEY, FutuCost MONEY, FutuRevenue MONEY, FutuOpenCostPrice MONEY, FutuCloseCostPrice MONEY,"
    " StockBuyCostPrice MONEY, StockSellCostPrice MONEY, FutuFloatProfit MONEY, StockFloatProfit MONEY,"
    " FutuOpenTotal INTEGER, FutuCloseTotal INTEGER, StockBuyTotal INTEGER, StockSellTotal INTEGER,"
    " FutuAdjustTotal INTEGER, StockAdjustTotal INTEGER";
// Column lists come without brackets so that cases can append keys and checks or put columns in
// front. SQLite has no MONEY type of its own and treats such a column as numeric.
const std::string BondOrderColumns =
    "ArbNo INTEGER, EntrustDate TEXT, EntrustNo TEXT, ReportNo TEXT, StockCode TEXT, StockName TEXT,"
    " ExchangeType TEXT, EntrustBs TEXT, EntrustPrice MONEY, EntrustAmount INTEGER, BusinessPrice MONEY,"
    " BusinessAmount INTEGER, CancelAmount INTEGER, BusinessBalance MONEY, EntrustStatus TEXT,"
    " StockAccount TEXT, IsReissued INTEGER";
// The codes, the order number and CombinId are declared TEXT. Declared as INTEGER, a text of
// digits would be stored as a number and lose any nought at its front.
const std::string FutuOrderColumns =
    "ArbNo INTEGER, EntrustDate TEXT, EntrustNo TEXT, FundAccount TEXT, FutuExchType INTEGER, ContractCode "
    "TEXT,"
    " FuturesDirection INTEGER, FutuEntrustPrice MONEY, EntrustBs INTEGER, HedgeType INTEGER,"
    " EntrustStatus INTEGER, EntrustTime TEXT, ReportTime TEXT, BusinessAmount INTEGER, EntrustAmount INTEGER,"
    " CancelAmount INTEGER, BusinessBalance MONEY, IsReissued INTEGER, EntrustSeatNo TEXT, CombinId TEXT";
const std::string BondInfoColumns =
    "StockCode TEXT, FaceValue MONEY, CouponRate MONEY, VirtualRate MONEY,"
    " IssueDate TEXT, ValueDate TEXT, MaturityDate TEXT, CouponFrequency INTEGER";
// Has to follow the column lists it joins, as strings at namespace scope are initialised in the
// order in which they are defined.
const std::string AsAlwaysMade =
    "create table VantrelControl (BasisNo INTEGER, FutuAccount TEXT, StockAccount TEXT);"
    "create table BondArbMain (" +
    ArbColumns +
    ");"
    "create index BondArbMainKey on BondArbMain (ArbNo);"
    "create table BondStockEntrust (" +
    BondOrderColumns +
    ");"
    "create index BondStockEntrustKey on BondStockEntrust (ArbNo, StockCode, EntrustNo, EntrustDate);"
    "create table BondFutuEntrust (" +
    FutuOrderColumns +
    ");"
    "create index BondFutuEntrustKey on BondFutuEntrust (ArbNo, ContractCode, EntrustNo, EntrustDate);"
    "create table bondinfo (" +
    BondInfoColumns +
    ");"
    "create index bondinfoKey on bondinfo (StockCode);"
    "create table BondCombinMain (CombinId INTEGER PRIMARY KEY, CombinName TEXT, DistributeKind INTEGER);"
    "create table BondCombinSub (CombinId INTEGER, BondCode TEXT);"
    "create table CTD (FutuCode TEXT, BondCode TEXT);";

TEST_F(TDBModuleTest, AFileOfAnotherShapeIsNotOpenedAndStaysAsItIs) {
    // Each case makes a file with only the tables it names, so a refused start must not have added
    // the others. Reasons that begin with "file does not keep" come with the outcome of a trial
    // write or read. The others name a declaration, because a trial row may not meet its
    // condition: the trigger on amounts above 1000000 would let a small order through.
    const struct {
        std::string Tables;
        const char* Reason;
    } Cases[] = {
        {"create table BondArbMain (x)", "file does not keep a record: no such column: ArbNo"},
        {"create table BondCombinSub (CombinId INTEGER, Code TEXT)",
         "file does not keep a combination: table BondCombinSub has no column named BondCode"},
        {"create view CTD as select 1 as FutuCode, 2 as BondCode",
         "file does not keep a CTD setting: cannot modify CTD because it is a view"},
        // A code loses its leading nought.
        {"create table CTD (FutuCode TEXT, BondCode INT)",
         "file does not keep a CTD setting: it gives back what was not written"},
        // A hedge's remainders would not be marked as placed again, and would go out twice.
        {"create table BondFutuEntrust (" + Replaced(FutuOrderColumns, "CombinId TEXT", "CombinId INTEGER") +
             ")",
         "file does not keep a hedging order: it gives back what was not written"},
        // Numbers kept as texts come back, but their greatest is "9" once there is a 10.
        {"create table VantrelControl (BasisNo VARCHAR(8), FutuAccount, StockAccount)",
         "column BasisNo of table VantrelControl is declared VARCHAR(8)"},
        // Every row that the program adds would be refused, an order's record once the order is out.
        {"create table BondCombinSub (CombinId INTEGER, BondCode TEXT, Note TEXT NOT NULL)",
         "file does not keep a combination: NOT NULL constraint failed: BondCombinSub.Note"},
        {"create table BondStockEntrust (x); create trigger Never before insert on BondStockEntrust"
         " when new.EntrustAmount > 1000000 begin select raise(fail, 'never'); end",
         "table BondStockEntrust has trigger Never"},
        // Without a row number the orders, members and choices have no order, and the program's reads fail.
        {"create table BondArbMain (" + ArbColumns + ", primary key (ArbNo)) without rowid",
         "file does not keep a record: no such column: rowid"},
        {"create table BondStockEntrust (" + BondOrderColumns +
             ", primary key (ArbNo, StockCode, EntrustNo, EntrustDate)) without rowid",
         "file does not keep an order of bonds: no such column: rowid"},
        {"create table BondFutuEntrust (" + FutuOrderColumns +
             ", primary key (ArbNo, ContractCode, EntrustNo, EntrustDate)) without rowid",
         "file does not keep an order of futures: no such column: rowid"},
        {"create table BondCombinSub (CombinId INTEGER, BondCode TEXT, primary key (CombinId, BondCode))"
         " without rowid",
         "file does not keep a combination: no such column: Sub.rowid"},
        {"create table CTD (FutuCode TEXT PRIMARY KEY, BondCode TEXT) without rowid",
         "file does not keep a CTD setting: no such column: rowid"},
        // A pair's second order would be refused once it is out.
        {"create table BondStockEntrust (" + BondOrderColumns +
             "); create unique index OnePerPair on BondStockEntrust (ArbNo)",
         "file does not keep an order of bonds: UNIQUE constraint failed: BondStockEntrust.ArbNo"},
        {"pragma journal_mode = wal; create table BondFutuEntrust (" + FutuOrderColumns +
             "); create unique index OnePerPair on BondFutuEntrust (ArbNo)",
         "file does not keep an order of futures: UNIQUE constraint failed: BondFutuEntrust.ArbNo"},
        // Keys short of an order's address: a pair's second buy of the day, a number that the host gives again
        // the next day, or to another account.
        {"create table BondStockEntrust (" + BondOrderColumns +
             "); create unique index OneADay on BondStockEntrust (ArbNo, EntrustBs, EntrustDate)",
         "file does not keep an order of bonds: UNIQUE constraint failed: BondStockEntrust.ArbNo"},
        {"create table BondFutuEntrust (" + FutuOrderColumns +
             "); create unique index ByNumber on BondFutuEntrust (ArbNo, ContractCode, EntrustNo)",
         "file does not keep an order of futures: UNIQUE constraint failed: BondFutuEntrust.ArbNo"},
        {"create table BondStockEntrust (" + BondOrderColumns +
             "); create unique index ByNumber on BondStockEntrust (StockCode, EntrustNo, EntrustDate)",
         "file does not keep an order of bonds: UNIQUE constraint failed: BondStockEntrust.StockCode"},
        {"create table BondFutuEntrust (" + FutuOrderColumns +
             "); create unique index ByNumber on BondFutuEntrust (EntrustNo, EntrustDate, HedgeType)",
         "file does not keep an order of futures: UNIQUE constraint failed: BondFutuEntrust.EntrustNo"},
        // Two account pairs trading the same pair, a stock account beside two futures accounts, a bond in two
        // combinations, one bond cheapest for two contracts.
        {"create table BondArbMain (" + ArbColumns +
             "); create unique index OnePair on BondArbMain (FutuCode, StockCode)",
         "file does not keep a record: UNIQUE constraint failed: BondArbMain.FutuCode"},
        {"create table VantrelControl (BasisNo INTEGER, FutuAccount TEXT, StockAccount TEXT UNIQUE)",
         "file does not keep an account pair: UNIQUE constraint failed: VantrelControl.StockAccount"},
        {"create table BondCombinSub (CombinId INTEGER, BondCode TEXT UNIQUE)",
         "file does not keep a combination: UNIQUE constraint failed: BondCombinSub.BondCode"},
        {"create table CTD (FutuCode TEXT, BondCode TEXT UNIQUE)",
         "file does not keep a CTD setting: UNIQUE constraint failed: CTD.BondCode"},
        // Conditions that a day's orders may meet only once they are out: a large amount, or a side.
        {"create table BondStockEntrust (" + BondOrderColumns + ", check (EntrustAmount <= 100000))",
         "table BondStockEntrust has a check"},
        {"create table BondFutuEntrust (" + FutuOrderColumns +
             "); create unique index Large on BondFutuEntrust (ArbNo, FuturesDirection) where EntrustAmount > "
             "100",
         "table BondFutuEntrust has partial unique index Large"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Reason);
        std::string Before;
        // The file is made anew between two runs, and its bytes are noted before the module sees
        // it. Exec has closed its connection by then, which for the WAL case moves the log's
        // contents into the main file.
        Restart({}, [&] {
            DeleteFile(FFile);
            Exec(Case.Tables);
            Before = ReadFile(FFile);
        });
        EXPECT_THROW(DB().GetBasisNo("F1", "S1"), EDatabaseError);
        EXPECT_THROW(DB().LoadBondCombin(), EDatabaseError);
        EXPECT_EQ(DB().InsertBondCombin({0, "甲", 0, {"a,1"}}), -1);
        EXPECT_THAT(LogTexts("无法打开DataNew.vx"), ElementsAre(HasSubstr(Case.Reason)));
        // Closes the file before it is compared and the folder listed; a file in WAL mode has
        // companion files beside it while it is open.
        StopLibrary();
        EXPECT_TRUE(ReadFile(FFile) == Before);
        EXPECT_THAT(ListDirectory(FParams), ElementsAre("DataNew.vx")) << "nor a journal";
    }
}

// What a day of trading stores comes back after a restart, also from files that other programs made or changed.
TEST_F(TDBModuleTest, ASoundFileOfAnotherMakerKeepsADayWhole) {
    // Each kind of file must be accepted and then carry the same day of trading. The cases differ
    // only in how their tables came about, not in what is expected of them afterwards.
    const struct {
        const char* Kind;
        std::string Tables;
        // False where the start has to add missing tables, since the file then cannot stay the
        // same byte for byte.
        bool HasEveryTable = true;
    } Cases[] = {
        {"as made before", AsAlwaysMade + "insert into VantrelControl values (3, 'F1', 'S1');"},
        {"in WAL mode", "pragma journal_mode = wal;" + AsAlwaysMade},
        {"with tables, indexes and views of its own",
         AsAlwaysMade + "create table Notes (Line TEXT); create index ByCode on BondStockEntrust (StockCode);"
                        "create index ByHedge on BondFutuEntrust (CombinId, HedgeType);"
                        "create view Held as select FutuCode, StockArbHold from BondArbMain;"
                        "create view Members as select * from BondCombinSub"},
        {"with declared keys",
         "create table VantrelControl (BasisNo INTEGER PRIMARY KEY, FutuAccount TEXT, StockAccount TEXT,"
         " unique (FutuAccount, StockAccount));"
         "create table BondArbMain (" +
             ArbColumns + ", primary key (ArbNo));" + "create table BondStockEntrust (" + BondOrderColumns +
             ", primary key (ArbNo, StockCode, EntrustNo, EntrustDate));" + "create table BondFutuEntrust (" +
             FutuOrderColumns + ", primary key (ArbNo, ContractCode, EntrustNo, EntrustDate));" +
             "create table bondinfo (" + BondInfoColumns + ", primary key (StockCode));" +
             "create table BondCombinMain (CombinId INTEGER PRIMARY KEY, CombinName TEXT UNIQUE,"
             " DistributeKind INTEGER);"
             "create table BondCombinSub (CombinId INTEGER, BondCode TEXT, primary key (CombinId, BondCode));"
             "create table CTD (FutuCode TEXT PRIMARY KEY, BondCode TEXT)"},
        // Names in other letter case and columns of the file's own are the same shape.
        {"in other letter case, with columns of its own",
         "create table bondcombinmain"
         " (combinid integer primary key, combinname text, distributekind integer, Note TEXT);"
         "create table BondCombinSub (CombinId INTEGER, BondCode TEXT, Kept TEXT NOT NULL DEFAULT '');"
         "create table VantrelControl (BasisNo BIGINT, FutuAccount, StockAccount VARCHAR(20), Since TEXT)",
         false},
        // Dates and the host's numbers of futures orders never begin with a nought.
        {"with dates and futures order numbers declared as numbers",
         "create table BondFutuEntrust (" +
             Replaced(Replaced(FutuOrderColumns, "EntrustDate TEXT, EntrustNo TEXT",
                               "EntrustDate INTEGER, EntrustNo INTEGER"),
                      "EntrustTime TEXT, ReportTime TEXT", "EntrustTime INTEGER, ReportTime INTEGER") +
             ")",
         false},
        {"with a page of its own, columns in another order, keys to other tables and a partial index",
         "pragma page_size = 1024;"
         "create table BondArbMain (StockAdjustTotal INTEGER, " +
             Replaced(ArbColumns, ", StockAdjustTotal INTEGER", "") +
             ", primary key (ArbNo));"
             "create table BondStockEntrust (IsReissued INTEGER, " +
             Replaced(BondOrderColumns, ", IsReissued INTEGER", "") +
             ", foreign key (ArbNo) references BondArbMain (ArbNo));"
             "create index Open on BondStockEntrust (ArbNo) where CancelAmount = 0;"
             "create table BondCombinMain (CombinId INTEGER PRIMARY KEY, CombinName TEXT, DistributeKind "
             "INTEGER);"
             "create table BondCombinSub (BondCode TEXT, CombinId INTEGER REFERENCES BondCombinMain (CombinId)"
             " on delete cascade)",
         false},
        // The program numbers its combinations itself.
        {"with combinations not keyed by their number",
         "create table BondCombinMain (CombinId INTEGER, CombinName TEXT, DistributeKind INTEGER)", false},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Kind);
        std::string Before;
        Restart({}, [&] {
            DeleteFile(FFile);
            Exec(Case.Tables);
            Before = ReadFile(FFile);
        });
        DB();
        EXPECT_FALSE(Logged("无法打开DataNew.vx"));
        // The first start only tests the opening. It is ended here so that the file can be
        // compared before the day's records are written in a second one.
        StopLibrary();
        if (Case.HasEveryTable) {
            EXPECT_TRUE(ReadFile(FFile) == Before) << "the start takes back all that it wrote";
        }
        EXPECT_THAT(ListDirectory(FParams), ElementsAre("DataNew.vx")) << "nor a journal";
        StartLibrary();

        // The first case already holds the pair F1 and S1 under number 3, so the number is taken
        // from the call and not assumed to be 1.
        const int BasisNo = DB().GetBasisNo("F1", "S1");
        TBondArbRow Record;
        Record.BasisNo = BasisNo;
        Record.FutuCode = "TF2406";
        Record.StockCode = "019547";
        // Creates the record before any order refers to it, as the file whose orders have a
        // foreign key to BondArbMain requires. The insert takes only the pair and the two codes;
        // the rest follows with the update.
        Record.ArbNo = DB().InsertBondArbMain(BasisNo, Record.FutuCode, Record.StockCode);
        Record.StockName = "16国债19";
        Record.StockCost = 100'120_cur;
        Record.FutuOpenCostPrice = 97.26_cur;
        DB().UpdateBondArbDataItem(Record);
        std::vector Bonds{BondOrder(Today, "7", '1', 1000, 0, 0), BondOrder(Today, "8", '2', 500, 0, 0)};
        std::vector Futures{FutuOrder(Today, "7", TOpenClose::Open, 5, 0, 0),
                            FutuOrder(Today, "8", TOpenClose::Close, 2, 0, 0)};
        for (auto& Order : Bonds) {
            // BondOrder fills in pair 1. The number actually given is put in its place, because
            // the orders are later loaded by it.
            Order.ArbNo = Record.ArbNo;
            DB().InsertBondStockEntrust(Order);
        }
        for (auto& Order : Futures) {
            Order.ArbNo = Record.ArbNo;
            DB().InsertBondFutuEntrust(Order);
        }
        // Only the second order of each kind is filled. After the restart the first must still
        // show 0, so the update has to find its row by the full address.
        Bonds[1].BusinessAmount = 500;
        DB().UpdateBondEntrustItem(Bonds[1]);
        Futures[1].BusinessAmount = 2;
        DB().UpdateBondFutuEntrust(Futures[1]);
        // The insert runs as the first field's initialiser, so the expected row holds the number
        // the module assigned. A failed insert would put -1 there and fail the comparison after
        // the restart.
        const TBondCombinRow Combin{DB().InsertBondCombin({0, "甲", 0, {"019547,0.6", "010107,0.4"}}),
                                    "甲",
                                    0,
                                    {"019547,0.6", "010107,0.4"}};
        DB().SetCTD("TF2406", "019547");
        // This bond code begins with a nought, which is lost if the column turns it into a number:
        // 010107 would come back as 10107.
        DB().SetCTD("TF2409", "010107");

        // Everything below has to be read from the file, as the run that wrote it has ended.
        RestartLibrary();
        EXPECT_EQ(DB().GetBasisNo("F1", "S1"), BasisNo);
        EXPECT_THAT(DB().LoadBondArbList(BasisNo), ElementsAre(Record));
        EXPECT_EQ(DB().LoadBondStockEntrust(Record.ArbNo), Bonds);
        EXPECT_EQ(DB().LoadBondFutuEntrust(Record.ArbNo), Futures);
        EXPECT_THAT(DB().LoadBondCombin(), ElementsAre(Combin));
        EXPECT_EQ(DB().GetCTD("TF2406"), "019547");
        EXPECT_EQ(DB().GetCTD("TF2409"), "010107");
        // Some saves return normally even when they fail, so the log is checked for such a line as
        // well.
        EXPECT_FALSE(Logged("保存"));
    }
}

} // namespace
} // namespace Vantrel::Bond
