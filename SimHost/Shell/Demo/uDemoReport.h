// The demo's account of itself, as lines for a terminal, and its verdict.
#pragma once

#include "uText.h"

#include <functional>

namespace Vantrel::Sim {

// The captions, then the rows.
using TTextTable = std::vector<TStrings>;

class TDemoReport {
public:
    explicit TDemoReport(std::function<void(std::string_view)> Print) : FPrint(std::move(Print)) {}

    void Line(std::string_view Text) { FPrint(Text); }
    void Chapter(std::string_view Title);
    void Step(std::string_view Title);
    // Under the step, line by line; empty lines are left out.
    void Detail(std::string_view Text);
    // Numbers go to the right. A column of codes is named, since codes look like numbers.
    void Table(const TTextTable& Rows, std::string_view CodeCaption = {});

    // The outcome of one comparison with the ledger.
    void Compared(std::string_view What, const TStrings& Differences);
    // Prints the verdict as the last line; true when no comparison found a difference.
    bool Conclude();

private:
    const std::function<void(std::string_view)> FPrint;
    std::size_t FDifferences = 0;
};

} // namespace Vantrel::Sim
