#include "uConnection.h"

#include "uErrors.h"
#include "uFiles.h"
#include "uFormat.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <regex>
#include <sqlite3.h>

namespace Vantrel::Bond {
namespace {

constexpr int MoneyDigit = -2;
// How long a statement waits for another program, such as a backup, that has the file locked.
constexpr int BusyTimeoutMs = 2000;
constexpr int SmallestPage = 512;

// SQLite would take a file of a single byte for an empty database and write over it.
std::string CheckSize(const std::string& FileName) {
    if (FileExists(FileName) && FileSize(FileName) > 0 && FileSize(FileName) < SmallestPage)
        throw Exception("file is not a database");
    return FileName;
}

struct TDeclaredColumn {
    std::string Name;
    std::string Type;
};

std::vector<TDeclaredColumn> DeclaredColumns(std::string_view Columns) {
    std::vector<TDeclaredColumn> Result;
    for (const std::string& Piece : Split(Columns, ',')) {
        const TStrings Words = Split(Trim(Piece), ' ');
        Result.push_back({Words.at(0), Words.size() > 1 ? UpperCase(Words[1]) : std::string()});
    }
    return Result;
}

// SQLite keeps a number stored in a column declared so as a text, and its max and its order then take "9" for
// greater than "10": a record or an account pair would get a number that another has.
bool KeepsNumbersAsTexts(std::string_view Declared) {
    const std::string Type = UpperCase(Declared);
    const auto Has = [&](std::string_view Part) { return Type.find(Part) != std::string::npos; };
    return !Has("INT") && (Has("CHAR") || Has("CLOB") || Has("TEXT"));
}

// What stops a write for now, not for good: the saves meet it too, and try again.
bool MayPass(const SQLite::Exception& Error) {
    const int Code = Error.getErrorCode() & 0xff;
    return Code == SQLITE_FULL || Code == SQLITE_IOERR || Code == SQLITE_BUSY || Code == SQLITE_LOCKED ||
           Code == SQLITE_NOMEM;
}

} // namespace

bool CannotBeWritten(const SQLite::Exception& Error) {
    const int Code = Error.getErrorCode() & 0xff;
    return Code == SQLITE_READONLY || Code == SQLITE_CANTOPEN || Code == SQLITE_PERM;
}

void TQuery::Bind(std::string_view Text) {
    FStatement.bind(++FBound, std::string(Text));
}

void TQuery::Bind(char Letter) {
    Bind(std::string_view(&Letter, Letter == 0 ? 0 : 1));
}

void TQuery::Bind(Currency Money) {
    FStatement.bind(++FBound, Money.RoundTo(MoneyDigit).ToDouble());
}

void TQuery::Read(const char* Column, std::string& Text) const {
    Text = FStatement.getColumn(Column).getString();
}

void TQuery::Read(const char* Column, char& Letter) const {
    Letter = *FStatement.getColumn(Column).getText();
}

// By way of SQLite's fifteen decimal digits, which drop the binary error of a large sum.
void TQuery::Read(const char* Column, Currency& Money) const {
    Money = StrToCurrDef(FStatement.getColumn(Column).getText());
}

void TQuery::Read(const char* Column, bool& Flag) const {
    Flag = FStatement.getColumn(Column).getInt64() == 1;
}

TConnection::TConnection(const std::string& FileName)
    : FDatabase(CheckSize(FileName), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, BusyTimeoutMs) {
    const std::string Verdict = FDatabase.execAndGet("pragma quick_check(1)").getString();
    if (Verdict != "ok")
        throw Exception(Verdict);
}

bool TConnection::CheckNumbers(const TTableShape& Table) {
    if (!Query("select 1 from sqlite_master where name = ? collate nocase", Table.Name).Next())
        return false;
    std::map<std::string, std::string> Declared;
    TQuery Columns = Query("select name as Name, type as Declared from pragma_table_info(?)", Table.Name);
    while (Columns.Next())
        Declared[LowerCase(Columns.Get<std::string>("Name"))] = Columns.Get<std::string>("Declared");
    for (const TDeclaredColumn& Ours : DeclaredColumns(Table.Columns)) {
        const auto Theirs = Declared.find(LowerCase(Ours.Name));
        if (Ours.Type == "INTEGER" && Theirs != Declared.end() && KeepsNumbersAsTexts(Theirs->second))
            throw Exception(
                Format("column %s of table %s is declared %s", Ours.Name, Table.Name, Theirs->second));
    }
    return true;
}

// The program makes no triggers, checks or partial unique indexes. Each may refuse or change what it writes on
// a condition that the proof does not meet, such as a day or an amount: an order's record, once the order has
// gone out.
void TConnection::RefuseConditions(const std::vector<TTableShape>& Tables) {
    static const std::regex Check(R"(\bcheck\s*\()", std::regex::icase);
    TQuery Objects = Query("select type as Kind, name as Name, tbl_name as Owner, ifnull(sql, '') as Sql"
                           " from sqlite_master where type in ('trigger', 'table', 'index')");
    while (Objects.Next()) {
        const std::string Owner = Objects.Get<std::string>("Owner");
        if (std::none_of(Tables.begin(), Tables.end(),
                         [&](const TTableShape& Table) { return IsSameText(Table.Name, Owner); }))
            continue;
        const std::string Kind = Objects.Get<std::string>("Kind");
        const std::string Name = Objects.Get<std::string>("Name");
        if (Kind == "trigger")
            throw Exception(Format("table %s has trigger %s", Owner, Name));
        if (Kind == "table" && std::regex_search(Objects.Get<std::string>("Sql"), Check))
            throw Exception(Format("table %s has a check", Owner));
        if (Kind == "index" &&
            Query("select 1 from pragma_index_list(?) where name = ? and \"unique\" and partial", Owner, Name)
                .Next())
            throw Exception(Format("table %s has partial unique index %s", Owner, Name));
    }
}

std::string TConnection::EnsureTables(const std::vector<TTableShape>& Tables, const TProof& Prove) {
    std::optional<SQLite::Transaction> Transaction;
    std::vector<const TTableShape*> Missing;
    bool Known = false;
    bool Proving = false;
    try {
        // At once for writing, so that no other program changes the file between the checks, the proof and the
        // taking back.
        Transaction.emplace(FDatabase, SQLite::TransactionBehavior::IMMEDIATE);
        RefuseConditions(Tables);
        for (const TTableShape& Table : Tables)
            if (!CheckNumbers(Table))
                Missing.push_back(&Table);
        Known = true;
        for (const TTableShape* Table : Missing) {
            Run(Format("create table %s (%s)", Table->Name, Table->Columns));
            if (!Table->Index.empty())
                Run(Format("create index %sKey on %s (%s)", Table->Name, Table->Name, Table->Index));
        }
        FDatabase.exec("savepoint Proof");
        Proving = true;
        Prove(*this);
        FDatabase.exec("rollback to Proof");
    } catch (const SQLite::Exception& Error) {
        // Also when a table is missing and could not be made.
        if (CannotBeWritten(Error))
            throw SQLite::Exception(Format("file cannot be written: %s", Error.what()), Error.getErrorCode());
        if (!MayPass(Error))
            throw;
        if (!Known) {
            // Another program's lock may still let the file be read.
            Transaction.reset();
            bool HasEveryTable = false;
            try {
                RefuseConditions(Tables);
                HasEveryTable = std::all_of(Tables.begin(), Tables.end(),
                                            [&](const TTableShape& Table) { return CheckNumbers(Table); });
            } catch (const SQLite::Exception&) {
            }
            if (!HasEveryTable)
                throw;
            return Error.what();
        }
        // A file that had every table is left byte for byte as it was.
        if (Missing.empty())
            return Error.what();
        // SQLite may have ended the transaction itself, and the tables just made with it.
        if (!Proving || sqlite3_get_autocommit(FDatabase.getHandle()) != 0)
            throw;
        FDatabase.exec("rollback to Proof");
        Transaction->commit();
        return Error.what();
    }
    if (!Missing.empty())
        Transaction->commit();
    return {};
}

} // namespace Vantrel::Bond
