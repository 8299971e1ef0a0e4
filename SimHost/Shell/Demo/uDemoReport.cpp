/*
 * Formats the demo's progress as terminal lines and counts the ledger differences for the verdict.
 * Tables are padded column by column and then go through Detail, which indents each line and trims
 * its end. Compared adds to the count that Conclude judges, so Conclude belongs after the last
 * comparison.
 */
#include "uDemoReport.h"

#include "uFormat.h"

#include <algorithm>

namespace Vantrel::Sim {
namespace {

constexpr std::string_view Gap = "  ";
constexpr std::size_t ListedDifferences = 10;

// A Chinese character takes two cells of a terminal, as it takes two bytes in GBK.
std::size_t CellsOf(std::string_view Text) {
    return Utf8ToGbk(Text).size();
}

bool IsNumber(std::string_view Text) {
    // Thousands separators are dropped first, so that 1,234.50 counts as a number.
    return TryStrToFloat(ReplaceAll(Text, ",", "")).has_value();
}

} // namespace

void TDemoReport::Chapter(std::string_view Title) {
    FPrint("");
    FPrint(Title);
    FPrint(std::string(CellsOf(Title), '='));
}

void TDemoReport::Step(std::string_view Title) {
    FPrint("");
    FPrint(Title);
}

void TDemoReport::Detail(std::string_view Text) {
    // Only trailing blanks are cut; leading ones stay, since they right-align a table's first
    // column.
    for (const std::string& Piece : SplitLines(Text))
        if (!Trim(Piece).empty())
            FPrint(std::string(Gap) + Piece.substr(0, Piece.find_last_not_of(' ') + 1));
}

void TDemoReport::Table(const TTextTable& Rows, std::string_view CodeCaption) {
    // Rows needs at least the captions, and no row may be shorter than they are: front() is
    // undefined on an empty table, and at() throws.
    TStrings Lines(Rows.size());
    for (std::size_t Col = 0; Col < Rows.front().size(); ++Col) {
        std::size_t Width = 0;
        for (const TStrings& Row : Rows)
            Width = std::max(Width, CellsOf(Row.at(Col)));
        // The last row decides the alignment of the whole column, caption included.
        const bool ToRight = Rows.front()[Col] != CodeCaption && IsNumber(Rows.back()[Col]);
        for (std::size_t Row = 0; Row < Rows.size(); ++Row) {
            const std::string& Cell = Rows[Row][Col];
            const std::string Padding(Width - CellsOf(Cell), ' ');
            Lines[Row].append(ToRight ? Padding + Cell : Cell + Padding).append(Gap);
        }
    }
    Detail(Join(Lines, LineBreak));
}

void TDemoReport::Compared(std::string_view What, const TStrings& Differences) {
    FDifferences += Differences.size();
    Step(Format("%s against the ledger: %s", What, Differences.empty() ? "equal" : "DIFFERENT"));
    for (std::size_t Index = 0; Index < std::min(Differences.size(), ListedDifferences); ++Index)
        Detail(Differences[Index]);
    // With 13 differences, ten are listed and "3 more" follows; all 13 are counted.
    if (Differences.size() > ListedDifferences)
        Detail(Format("... and %d more", Differences.size() - ListedDifferences));
}

bool TDemoReport::Conclude() {
    Step(FDifferences == 0 ? "books agree with the exchange"
                           : Format("books DIFFER from the exchange in %d figures", FDifferences));
    return FDifferences == 0;
}

} // namespace Vantrel::Sim
