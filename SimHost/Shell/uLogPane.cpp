/*
 * Turns log lines into grid rows in two stages. The listener, on whatever thread writes, just
 * queues the line and requests a merged call; ShowPending then takes the whole queue and adds its
 * rows in one grid update.
 */
#include "uLogPane.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

namespace Vantrel::Sim {
namespace {

constexpr int KeptRows = 2000;

TColor ColorOf(TLogLevel Level) {
    switch (Level) {
    case TLogLevel::Abnormal:
    case TLogLevel::Failure:
    case TLogLevel::TimedOut: return TColor::Red;
    case TLogLevel::Success:
    case TLogLevel::Restored: return TColor::Green;
    default: return TColor::Default;
    }
}

} // namespace

TLogPane::TLogPane(TLogBook& Log) : FLog(Log) {
    setObjectName("BusinessLog");
    SetColumns({"时间", "业务日志"});
    SetColWidth(0, 70);
    SetColWidth(1, 860);
    SetColAlign(1, TCellAlign::Left);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setShowGrid(false);

    // The lines already in the book take the same path as new ones.
    FPending.Set(FLog.Lines());
    FShowPending.Request();
    FListener = FLog.Listen([this](const TLogLine& Line) {
        FPending.Update([&](auto& Lines) { Lines.push_back(Line); });
        FShowPending.Request();
    });
}

TLogPane::~TLogPane() {
    FLog.Unlisten(FListener);
}

void TLogPane::ShowPending() {
    // Takes and empties the queue in one step, so a line that arrives during the drawing waits for
    // the next call.
    const auto Lines = FPending.Exchange({});
    // A trader who has scrolled back to read is left there.
    const bool AtEnd = verticalScrollBar()->value() == verticalScrollBar()->maximum();
    {
        const TGridUpdate Update(this);
        for (const TLogLine& Line : Lines) {
            const int Row = AddRow({FormatDateTime("hh:nn:ss", Line.Time), Join(SplitLines(Line.Text), " ")});
            SetCellColor(1, Row, ColorOf(Line.Level));
        }
        // The oldest lines are at the top: a count of 2005 drops five.
        while (GetRowCountEx() > KeptRows)
            DeleteRow(1);
    }
    if (AtEnd && std::any_of(Lines.begin(), Lines.end(), [](const TLogLine& Line) { return Line.Show; }))
        scrollToBottom();
}

} // namespace Vantrel::Sim
