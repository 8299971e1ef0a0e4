#include "uConnection.h"

#include "uErrors.h"
#include "uFiles.h"
#include "uFormat.h"

#include <algorithm>
#include <cstdint>
#include <map>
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
    bool IsKey = false;
};

std::vector<TDeclaredColumn> DeclaredColumns(std::string_view Columns) {
    std::vector<TDeclaredColumn> Result;
    for (const std::string& Piece : Split(Columns, ',')) {
        const TStrings Words = Split(Trim(Piece), ' ');
        Result.push_back({Words.at(0), Words.size() > 1 ? UpperCase(Words[1]) : std::string(),
                          UpperCase(Piece).find("PRIMARY KEY") != std::string::npos});
    }
    return Result;
}

// How SQLite converts what is stored in a column of that declared type.
enum class TAffinity : std::uint8_t { Integer, Text, Blob, Real, Numeric };

TAffinity AffinityOf(std::string_view Declared) {
    const std::string Type = UpperCase(Declared);
    const auto Has = [&](std::string_view Part) { return Type.find(Part) != std::string::npos; };
    if (Has("INT"))
        return TAffinity::Integer;
    if (Has("CHAR") || Has("CLOB") || Has("TEXT"))
        return TAffinity::Text;
    if (Has("BLOB") || Type.empty())
        return TAffinity::Blob;
    if (Has("REAL") || Has("FLOA") || Has("DOUB"))
        return TAffinity::Real;
    return TAffinity::Numeric;
}

// A text column that turns "019547" into 19547 loses the code; a number column that keeps numbers as texts
// takes "9" for greater than "10" and gives a number twice. Money is read as text in any case.
bool KeepsWhatIsStored(std::string_view Ours, std::string_view Theirs) {
    const TAffinity Affinity = AffinityOf(Theirs);
    if (Ours == "TEXT")
        return Affinity == TAffinity::Text || Affinity == TAffinity::Blob;
    if (Ours == "INTEGER")
        return Affinity != TAffinity::Text;
    return true;
}

struct TFoundColumn {
    std::string Name;
    std::string Type;
    // The table's one integer key: the file gives it the row's own number when a row leaves it out.
    bool NumbersRows = false;
    // Without a default, a row that leaves the column out is refused.
    bool NeedsValue = false;
};

} // namespace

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
    CheckWritable();
}

// SQLite opens a file that it may not write read-only without a word, and a folder that refuses the journal
// fails only the first write. So the header is written once and taken back, which leaves the file as it was.
void TConnection::CheckWritable() {
    if (sqlite3_db_readonly(FDatabase.getHandle(), "main") == 1)
        throw Exception("file is read-only");
    const int Version = FDatabase.execAndGet("pragma user_version").getInt();
    try {
        const SQLite::Transaction Probe(FDatabase);
        FDatabase.exec(Format("pragma user_version = %d", Version));
    } catch (const SQLite::Exception& Error) {
        // A full disk or a lock that another program holds may pass, and the saves try again; a refusal of
        // the system stays.
        const int Code = Error.getErrorCode() & 0xff;
        if (Code == SQLITE_READONLY || Code == SQLITE_CANTOPEN || Code == SQLITE_PERM)
            throw Exception(Format("file cannot be written: %s", Error.what()));
    }
}

bool TConnection::CheckShape(const TTableShape& Table) {
    TQuery Kind = Query("select type as Kind from sqlite_master where name = ? collate nocase", Table.Name);
    if (!Kind.Next())
        return false;
    if (Kind.Get<std::string>("Kind") != "table")
        throw Exception(Format("%s is no table", Table.Name));

    std::map<std::string, TFoundColumn> Found;
    std::vector<std::string> Keys;
    TQuery Columns = Query("select name as Name, type as Declared, pk as InKey,"
                           " \"notnull\" and dflt_value is null as NeedsValue from pragma_table_info(?)",
                           Table.Name);
    while (Columns.Next()) {
        const std::string Name = Columns.Get<std::string>("Name");
        if (Columns.Get<int>("InKey") > 0)
            Keys.push_back(LowerCase(Name));
        Found[LowerCase(Name)] = {Name, Columns.Get<std::string>("Declared"), false,
                                  Columns.Get<int>("NeedsValue") != 0};
    }
    if (Keys.size() == 1) {
        TFoundColumn& Key = Found.at(Keys.front());
        Key.NumbersRows = IsSameText(Key.Type, "INTEGER");
    }
    const std::vector<TDeclaredColumn> Ours = DeclaredColumns(Table.Columns);
    // The program writes its own columns alone, so a column of the file's own that must have a value would
    // refuse every row it adds: the first order's record would fail once the order is out.
    for (const auto& [Key, Theirs] : Found) {
        const bool IsOurs = std::any_of(Ours.begin(), Ours.end(), [&](const TDeclaredColumn& Column) {
            return IsSameText(Column.Name, Key);
        });
        if (!IsOurs && Theirs.NeedsValue && !Theirs.NumbersRows)
            throw Exception(Format("column %s of table %s must be given a value", Theirs.Name, Table.Name));
    }
    for (const TDeclaredColumn& Wanted : Ours) {
        const auto Column = Found.find(LowerCase(Wanted.Name));
        if (Column == Found.end())
            throw Exception(Format("table %s has no column %s", Table.Name, Wanted.Name));
        const TFoundColumn& Theirs = Column->second;
        if (!KeepsWhatIsStored(Wanted.Type, Theirs.Type))
            throw Exception(
                Format("column %s of table %s is declared %s", Wanted.Name, Table.Name, Theirs.Type));
        if (Wanted.IsKey && !Theirs.NumbersRows)
            throw Exception(Format("column %s of table %s is not its integer key", Wanted.Name, Table.Name));
    }
    return true;
}

// The program makes no triggers. One on its tables may refuse or change what it writes: an order's record, once
// the order has gone out.
void TConnection::RefuseTriggers(const std::vector<TTableShape>& Tables) {
    TQuery Triggers = Query("select name as Name, tbl_name as Owner from sqlite_master where type = 'trigger'");
    while (Triggers.Next()) {
        const std::string Owner = Triggers.Get<std::string>("Owner");
        if (std::any_of(Tables.begin(), Tables.end(),
                        [&](const TTableShape& Table) { return IsSameText(Table.Name, Owner); }))
            throw Exception(Format("table %s has trigger %s", Owner, Triggers.Get<std::string>("Name")));
    }
}

void TConnection::EnsureTables(const std::vector<TTableShape>& Tables) {
    auto Transaction = Begin();
    RefuseTriggers(Tables);
    std::vector<const TTableShape*> Missing;
    for (const TTableShape& Table : Tables)
        if (!CheckShape(Table))
            Missing.push_back(&Table);
    for (const TTableShape* Table : Missing) {
        Run(Format("create table %s (%s)", Table->Name, Table->Columns));
        if (!Table->Index.empty())
            Run(Format("create index %sKey on %s (%s)", Table->Name, Table->Name, Table->Index));
    }
    Transaction.commit();
}

} // namespace Vantrel::Bond
