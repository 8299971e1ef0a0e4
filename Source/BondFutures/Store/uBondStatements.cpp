/*
 * Numbers new entries, finds account pairs, marks cancelled orders and stores bonds, combinations
 * and CTD rows, through SQL on the connection passed in. No state is held between calls, so what
 * one call writes the next reads back from the file. AddAccountPair is given its number, while
 * AddCombin works out its own from GreatestNo and UnusedCombinId. Replacing is done by deleting
 * and then inserting, which leaves a gap that only the caller's transaction hides and can undo. A
 * combination is split over two tables, which LoadCombins joins again.
 */
#include "uBondStatements.h"

#include "uClock.h"
#include "uCodeTables.h"
#include "uFormat.h"
#include "uMath.h"

namespace Vantrel::Bond {

// The shapes written out here have an empty Index, so EnsureTables makes no index for them; those
// from ShapeOf get one on their Key.
std::vector<TTableShape> BondTables() {
    return {
        {"VantrelControl", "BasisNo INTEGER, FutuAccount TEXT, StockAccount TEXT", ""},
        TConnection::ShapeOf<TArbTable>(),
        TConnection::ShapeOf<TStockEntrustTable>(),
        TConnection::ShapeOf<TFutuEntrustTable>(),
        TConnection::ShapeOf<TBondInfoTable>(),
        {"BondCombinMain", "CombinId INTEGER PRIMARY KEY, CombinName TEXT, DistributeKind INTEGER", ""},
        {"BondCombinSub", "CombinId INTEGER, BondCode TEXT", ""},
        {"CTD", "FutuCode TEXT, BondCode TEXT", ""},
    };
}

int GreatestNo(TConnection& File, TNumberKind Kind) {
    const auto Greatest = [&](std::string_view Column, std::string_view Table) {
        // Table and column names cannot be bound as values, so they are formatted in; they come
        // from the fixed list below. On an empty table max still gives one row, holding null,
        // which is read as 0.
        TQuery Row = File.Query(Format("select max(%s) as MaxNo from %s", Column, Table));
        return Row.Next() ? Row.Get<int>("MaxNo") : 0;
    };
    switch (Kind) {
    case TNumberKind::BasisNo: return Greatest("BasisNo", "VantrelControl");
    case TNumberKind::ArbNo: return Greatest("ArbNo", TArbTable::Name);
    case TNumberKind::CombinId: return Greatest("CombinId", "BondCombinMain");
    }
    return 0;
}

std::optional<int> FindAccountPair(TConnection& File, std::string_view FutuAccount,
                                   std::string_view StockAccount) {
    TQuery Known =
        File.Query("select BasisNo as Known from VantrelControl where FutuAccount = ?1 collate nocase"
                   " and StockAccount = ?2 collate nocase"
                   " order by FutuAccount = ?1 and StockAccount = ?2 desc",
                   FutuAccount, StockAccount);
    return Known.Next() ? std::optional(Known.Get<int>("Known")) : std::nullopt;
}

void AddAccountPair(TConnection& File, int BasisNo, std::string_view FutuAccount,
                    std::string_view StockAccount) {
    File.Run("insert into VantrelControl (BasisNo, FutuAccount, StockAccount) values (?, ?, ?)", BasisNo,
             FutuAccount, StockAccount);
}

void DeleteRecord(TConnection& File, int ArbNo) {
    for (const std::string_view Table : {TFutuEntrustTable::Name, TStockEntrustTable::Name, TArbTable::Name})
        File.Run(Format("delete from %s where ArbNo = ?", Table), ArbNo);
}

// Rows that are right already are left out, so that a file that has stopped taking writes can still be loaded.
template <class TTable>
void CancelEarlierDays(TConnection& File) {
    // An order of 100 with 60 filled gets a CancelAmount of 40; on the next run 40 equals 100 - 60
    // and the row is passed over.
    const std::string Stale = " where EntrustDate < ? and CancelAmount <> EntrustAmount - BusinessAmount";
    const std::string Table(TTable::Name);
    const std::string Today = IntToStr(Clock::Today().ToYMD());
    // SQLite takes its write lock for an update even when no row matches, hence the select first.
    if (File.Query("select 1 from " + Table + Stale, Today).Next())
        File.Run("update " + Table + " set CancelAmount = EntrustAmount - BusinessAmount" + Stale, Today);
}

// The template's body is in this file alone, so each table that other files use it with needs its
// line here.
template void CancelEarlierDays<TStockEntrustTable>(TConnection& File);
template void CancelEarlierDays<TFutuEntrustTable>(TConnection& File);

// Only orders with a cancelled amount are marked, so one still without it can be marked by a later
// call.
void MarkStockReissued(TConnection& File, int ArbNo, bool Sell) {
    File.Run("update BondStockEntrust set IsReissued = 1"
             " where ArbNo = ? and EntrustBs = ? and CancelAmount <> 0 and IsReissued = 0",
             ArbNo, DirectionChar(Sell ? TBuySell::Sell : TBuySell::Buy));
}

// Every direction but opening counts as closing, as it does in the sums that say how much to place again.
void MarkFutuReissued(TConnection& File, int ArbNo, TOpenClose Direction,
                      const std::optional<TOrderPurpose>& Purpose) {
    const std::string Mark =
        "update BondFutuEntrust set IsReissued = 1"
        " where ArbNo = ? and (FuturesDirection = 0) = ? and CancelAmount <> 0 and IsReissued = 0";
    const bool Opens = Direction == TOpenClose::Open;
    if (Purpose)
        File.Run(Mark + " and HedgeType = ? and ifnull(CombinId, '') = ?", ArbNo, Opens, Purpose->HedgeType,
                 Purpose->CombinId);
    else
        File.Run(Mark, ArbNo, Opens);
}

// The index on StockCode is not unique, so an insert alone would leave two rows for one bond.
void StoreBond(TConnection& File, const TBondInfoRow& Bond) {
    DeleteBond(File, Bond.StockCode);
    File.Insert<TBondInfoTable>(Bond);
}

void DeleteBond(TConnection& File, std::string_view Code) {
    File.Run("delete from bondinfo where StockCode = ?", Code);
}

namespace {

// Members go in one by one in list order, because LoadCombins sorts by rowid to give that order
// back.
void InsertMembers(TConnection& File, int CombinId, const TStrings& Members) {
    for (const std::string& Line : Members)
        File.Run("insert into BondCombinSub (CombinId, BondCode) values (?, ?)", CombinId, Line);
}

void DeleteMembers(TConnection& File, int CombinId) {
    File.Run("delete from BondCombinSub where CombinId = ?", CombinId);
}

// The file would give a deleted combination's number again, and the hedges that still name it would then be
// the new combination's: placed again and closed with it. A single bond's hedge names its code instead. Members
// left behind without their combination, by another program or an interrupted deletion, would join it too.
int UnusedCombinId(TConnection& File, int Greatest) {
    const auto IsNamed = [&](int CombinId) {
        // The hedge table is asked with the number as a text, the form in which it shares the
        // column with bond codes; BondCombinSub holds it as an integer.
        return File.Query(Format("select 1 from %s where CombinId = ?", TFutuEntrustTable::Name),
                          IntToStr(CombinId))
                   .Next() ||
               File.Query("select 1 from BondCombinSub where CombinId = ?", CombinId).Next();
    };
    // With Greatest at 4, a hedge naming "5" and stray members under 6, the answer is 7. The sum
    // is made in 64 bits because adding 1 to the largest int would overflow before Narrow saw it.
    int CombinId = Narrow<int>(Greatest + std::int64_t{1});
    while (IsNamed(CombinId))
        CombinId = Narrow<int>(CombinId + std::int64_t{1});
    return CombinId;
}

} // namespace

// Finding the number and using it must share one transaction, or another writer could take it in
// between. Without members the combination is stored, but LoadCombins does not return it.
int AddCombin(TConnection& File, const TBondCombinRow& Combin) {
    const int CombinId = UnusedCombinId(File, GreatestNo(File, TNumberKind::CombinId));
    File.Run("insert into BondCombinMain (CombinId, CombinName, DistributeKind) values (?, ?, ?)", CombinId,
             Combin.CombinName, Combin.DistributeKind);
    InsertMembers(File, CombinId, Combin.Members);
    return CombinId;
}

void ReplaceMembers(TConnection& File, int CombinId, const TStrings& Members) {
    DeleteMembers(File, CombinId);
    InsertMembers(File, CombinId, Members);
}

// Hedges that name the combination are left as they are, which is why UnusedCombinId has to look
// for them.
void DeleteCombin(TConnection& File, int CombinId) {
    DeleteMembers(File, CombinId);
    File.Run("delete from BondCombinMain where CombinId = ?", CombinId);
}

std::vector<TBondCombinRow> LoadCombins(TConnection& File) {
    TQuery Rows = File.Query("select Main.CombinId as Id, CombinName as Name, DistributeKind as Kind,"
                             " BondCode as Member from BondCombinMain Main join BondCombinSub Sub"
                             " using (CombinId) order by Id, Sub.rowid");
    std::vector<TBondCombinRow> Combins;
    while (Rows.Next()) {
        const int Id = Rows.Get<int>("Id");
        // A new entry starts whenever the Id changes, which works only because the rows are sorted
        // by Id: (3, A), (3, B), (5, C) become two combinations, the first with two members.
        if (Combins.empty() || Combins.back().CombinId != Id)
            Combins.push_back({Id, Rows.Get<std::string>("Name"), Rows.Get<std::uint8_t>("Kind"), {}});
        Combins.back().Members.push_back(Rows.Get<std::string>("Member"));
    }
    return Combins;
}

std::string ReadCTD(TConnection& File, std::string_view FutuCode) {
    // Should a contract have several rows, the one added last counts. No row gives an empty text.
    TQuery Row =
        File.Query("select BondCode as Bond from CTD where FutuCode = ? order by rowid desc", FutuCode);
    return Row.Next() ? Row.Get<std::string>("Bond") : std::string();
}

void WriteCTD(TConnection& File, std::string_view FutuCode, std::string_view BondCode) {
    // SQLite counts a matched row as changed even if its value stays the same, so writing the same
    // bond twice adds no second row.
    if (File.Run("update CTD set BondCode = ? where FutuCode = ?", BondCode, FutuCode) == 0)
        File.Run("insert into CTD (FutuCode, BondCode) values (?, ?)", FutuCode, BondCode);
}

void DeleteCTD(TConnection& File, std::string_view FutuCode) {
    File.Run("delete from CTD where FutuCode = ?", FutuCode);
}

} // namespace Vantrel::Bond
