#include "uConnection.h"

#include "uErrors.h"
#include "uFiles.h"
#include "uFormat.h"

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
}

void TConnection::EnsureTable(std::string_view Name, std::string_view Columns, std::string_view Index) {
    if (Query("select 1 from sqlite_master where name = ? collate nocase", Name).Next())
        return;
    Run(Format("create table %s (%s)", Name, Columns));
    if (!Index.empty())
        Run(Format("create index %sKey on %s (%s)", Name, Name, Index));
}

} // namespace Vantrel::Bond
