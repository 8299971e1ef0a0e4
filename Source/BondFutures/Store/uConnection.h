// One open SQLite file, and statements on it whose values are always bound, never pasted. Its owner serialises
// the calls.
#pragma once

#include "uCurrency.h"
#include "uText.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Vantrel::Bond {

// A character is stored as a text; flags and named codes are stored as their numbers.
template <class T>
concept StoredAsInteger = (std::is_integral_v<T> || std::is_enum_v<T>)&&!std::is_same_v<T, char>;

// The file, or its folder, refuses writes.
bool CannotBeWritten(const SQLite::Exception& Error);

class TQuery {
public:
    TQuery(SQLite::Database& Database, const std::string& Sql) : FStatement(Database, Sql) {}

    // Each binds the next parameter.
    void Bind(std::string_view Text);
    void Bind(char Letter);
    void Bind(Currency Money);
    void Bind(StoredAsInteger auto Number) { FStatement.bind(++FBound, static_cast<std::int64_t>(Number)); }

    // Answers the number of rows changed.
    int Run() { return FStatement.exec(); }
    bool Next() { return FStatement.executeStep(); }

    void Read(const char* Column, std::string& Text) const;
    void Read(const char* Column, char& Letter) const;
    void Read(const char* Column, Currency& Money) const;
    void Read(const char* Column, bool& Flag) const;
    template <StoredAsInteger T>
    void Read(const char* Column, T& Number) const {
        Number = static_cast<T>(FStatement.getColumn(Column).getInt64());
    }

    template <class T>
    T Get(const char* Column) const {
        T Value{};
        Read(Column, Value);
        return Value;
    }

private:
    SQLite::Statement FStatement;
    int FBound = 0;
};

// A table as this program creates it: its columns as in "create table", each a name and its type.
struct TTableShape {
    std::string Name;
    std::string Columns;
    std::string Index; // the key's columns; empty for none
};

class TConnection {
public:
    // Creates the file when there is none. Throws, having written nothing, when it is no sound database.
    explicit TConnection(const std::string& FileName);

    [[nodiscard]] SQLite::Transaction Begin() { return SQLite::Transaction(FDatabase); }

    template <class... TValues>
    TQuery Query(const std::string& Sql, const TValues&... Values) {
        TQuery Result(FDatabase, Sql);
        (Result.Bind(Values), ...);
        return Result;
    }

    template <class... TValues>
    int Run(const std::string& Sql, const TValues&... Values) {
        return Query(Sql, Values...).Run();
    }

    // Shows that the file gives back what this program writes, or throws why not. A store that would refuse
    // a record, or give back another, must be known before the first order goes out.
    using TProof = std::function<void(TConnection&)>;

    // Creates the tables that are missing, then runs the proof, in one transaction that keeps only the tables
    // made. Throws, having changed nothing, when a table of the program's carries a trigger, a check or a
    // partial unique index, keeps its numbers as texts, or the proof fails. A full disk or a lock of another
    // program stops the proof and passes: the answer is then why the file could not be tried, else empty.
    [[nodiscard]] std::string EnsureTables(const std::vector<TTableShape>& Tables, const TProof& Prove);

    // The operations on a table of uBondTables.h.
    template <class TTable>
    static TTableShape ShapeOf();
    template <class TTable>
    std::vector<typename TTable::TRow> Load(std::string_view Column, int Value);
    template <class TTable>
    void Insert(const typename TTable::TRow& Row);
    template <class TTable>
    void Update(const typename TTable::TRow& Row);

private:
    // Whether the table exists; throws when it keeps one of the program's numbers as a text. What the proof
    // writes cannot show that: numbers of one digit still come back in their order.
    bool CheckNumbers(const TTableShape& Table);
    void RefuseConditions(const std::vector<TTableShape>& Tables);

    template <class TTable>
    static bool IsKey(std::string_view Column) {
        return std::find(TTable::Key.begin(), TTable::Key.end(), Column) != TTable::Key.end();
    }

    SQLite::Database FDatabase;
};

template <class TTable>
TTableShape TConnection::ShapeOf() {
    const typename TTable::TRow Sample;
    TStrings Columns;
    TTable::Columns(Sample, [&]<class T>(const std::string& Name, const T&) {
        Columns.push_back(Name + (StoredAsInteger<T>            ? " INTEGER"
                                  : std::is_same_v<T, Currency> ? " MONEY"
                                                                : " TEXT"));
    });
    return {std::string(TTable::Name), Join(Columns, ", "),
            Join(TStrings(TTable::Key.begin(), TTable::Key.end()), ", ")};
}

template <class TTable>
std::vector<typename TTable::TRow> TConnection::Load(std::string_view Column, int Value) {
    const typename TTable::TRow Sample;
    TStrings Columns;
    // The alias fixes a column's spelling, whatever letter case the file's table has.
    TTable::Columns(Sample,
                    [&](const std::string& Name, const auto&) { Columns.push_back(Name + " as " + Name); });
    TQuery Rows = Query("select " + Join(Columns, ", ") + " from " + std::string(TTable::Name) + " where " +
                            std::string(Column) + " = ? order by rowid",
                        Value);
    std::vector<typename TTable::TRow> Result;
    while (Rows.Next())
        TTable::Columns(Result.emplace_back(), [&](const char* Name, auto& Field) { Rows.Read(Name, Field); });
    return Result;
}

template <class TTable>
void TConnection::Insert(const typename TTable::TRow& Row) {
    TStrings Columns;
    TTable::Columns(Row, [&](const char* Name, const auto&) { Columns.emplace_back(Name); });
    TQuery Statement = Query("insert into " + std::string(TTable::Name) + " (" + Join(Columns, ", ") +
                             ") values (" + Join(TStrings(Columns.size(), "?"), ", ") + ")");
    TTable::Columns(Row, [&](const char*, const auto& Field) { Statement.Bind(Field); });
    Statement.Run();
}

template <class TTable>
void TConnection::Update(const typename TTable::TRow& Row) {
    TStrings Changes;
    TStrings Conditions;
    TTable::Columns(Row, [&](const std::string& Name, const auto&) {
        (IsKey<TTable>(Name) ? Conditions : Changes).push_back(Name + " = ?");
    });
    TQuery Statement = Query("update " + std::string(TTable::Name) + " set " + Join(Changes, ", ") + " where " +
                             Join(Conditions, " and "));
    for (const bool Keys : {false, true})
        TTable::Columns(Row, [&](const char* Name, const auto& Field) {
            if (IsKey<TTable>(Name) == Keys)
                Statement.Bind(Field);
        });
    Statement.Run();
}

} // namespace Vantrel::Bond
