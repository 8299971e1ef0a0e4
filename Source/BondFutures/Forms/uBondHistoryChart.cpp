/*
 * Asks the host for a pair's dated values and draws them as a line chart. The two public queries
 * share QueryHistory, which takes the request and row types as template parameters and the other
 * differences from a THistoryFunction; Send fills the request from DialogVars and the CTD pair.
 * THistoryChart keeps the last answer in FHistory, so Draw can run again without asking the host.
 * CalcChartRange must run before the grid, the labels and the line are drawn, because all three
 * take the same TChartArea.
 */
#include "uBondHistoryChart.h"

#include "uBondFormulas.h"
#include "uBondHistoryIntf.h"
#include "uClock.h"
#include "uControls.h"
#include "uLogs.h"
#include "uMath.h"
#include "uRequests.h"
#include "uVantrelMonitor.h"

#include <QCheckBox>
#include <QPainter>

namespace Vantrel::Bond {
namespace {

constexpr int OneYearMode = 300;

// What the two functions differ in.
struct THistoryFunction {
    int Number;
    bool UpperCaseKey;
    std::string_view StartLine;
    std::string_view NoPairLine;
    std::string_view FailureLine;
};

// Blocks in SendAndWait until the host has answered. Without a pair for the contract nothing is
// sent and the result is null. The market comes from the pair but the bond code from the dialog's
// choice, so the two have to belong together.
Ref<IDataList> Send(IPairHistoryRequest& Request, const THistoryFunction& Function, IVantrelMonitor& Monitor) {
    const TBondDialogVars& Chosen = DialogVars();
    Request.SetBeginDate(FormatDateTime("yyyymmdd", Clock::Today().AddDays(-DaysPerYear)));
    DebugLog(ModuleName, "FCTDFutuCode=" + Chosen.FCTDFutuCode);
    const auto Pair = Monitor.GetCTDItem(Chosen.FCTDFutuCode);
    if (!Pair) {
        DebugLog(ModuleName, Function.NoPairLine);
        return nullptr;
    }

    const std::string Key = Pair->GetFutuItem()->GetFutuQueryKey();
    Request.SetQueryKey(Function.UpperCaseKey ? UpperCase(Key) : Key);
    if (Function.UpperCaseKey)
        DebugLog(ModuleName, Key);
    Request.SetFutuCode(Chosen.FCTDFutuCode);
    Request.SetBondMarket(Pair->GetBondItem()->GetMarket());
    Request.SetBondCode(Chosen.c_CTDCode);
    Request.SetMode(OneYearMode);
    return SendAndWait(Request, Function.Number, ModuleName);
}

// A request that can't be created, a missing reply and a std::exception all end as nullopt, so
// callers need no handler of their own. A reply without rows is an empty history, which is not a
// failure.
template <class IRequestData, class IRow>
std::optional<THistory> QueryHistory(const THistoryFunction& Function, IVantrelMonitor& Monitor) {
    try {
        DebugLog(ModuleName, Function.StartLine);
        const auto Request = CreateRequest<IRequestData>();
        const Ref<IDataList> Reply = Request ? Send(*Request, Function, Monitor) : nullptr;
        if (!Reply)
            return std::nullopt;
        THistory History;
        for (const auto& Row : RowsOf<IRow>(Reply))
            History.push_back({Row->GetDate(), StrToFloatDef(Row->GetValue())});
        return History;
    } catch (const std::exception& Error) {
        DebugLogFmt(ModuleName, "%s%s", Function.FailureLine, Error.what());
        return std::nullopt;
    }
}

std::string MonthAndDay(const std::string& Date) {
    // 20240315 gives 0315. The length check keeps substr from throwing on a short or empty date.
    return Date.size() > 4 ? Date.substr(4, 4) : "";
}

// From the oldest day at the left. The first segment and the middle one carry the date of the point they start
// at, which is where the label stands.
void DrawHistory(QPainter& Canvas, const TChartArea& Area, const THistory& History) {
    // Five points make four segments. An empty history gives -1 and a single point 0, so the loop
    // is skipped and From[1] stays within the history.
    const int Segments = Area.PointCount - 1;
    auto From = History.rbegin();
    for (int Segment = 0; Segment < Segments; ++Segment, ++From) {
        const THistoryPoint& To = From[1];
        DebugLogFmt(ModuleName, "tmpbasis1=%g||tmpbasis2=%g", From->Value, To.Value);
        // With four segments the labels go to segments 0 and 2.
        const bool IsLabelled = Segment == 0 || Segment == Round(Segments / 2.0);
        DrawChartSeries(Canvas, TColor::Green, Area, From->Value, To.Value, Segment + 1,
                        IsLabelled ? MonthAndDay(From->Date) : "");
    }
}

} // namespace

std::optional<THistory> QueryBasisHistory(IVantrelMonitor& Monitor) {
    return QueryHistory<IRequestData724018_Std, IAnsItem724018>(
        {IRequestData724018_Std::FunctionNo, true, "查询724018开始...", "724018-VantrelMonitorItem is nil",
         "724018查询计算参数异常, "},
        Monitor);
}

std::optional<THistory> QueryIRRHistory(IVantrelMonitor& Monitor) {
    return QueryHistory<IRequestData724017_Std, IAnsItem724017>(
        {IRequestData724017_Std::FunctionNo, false, "查询724017开始...", "724017-VantrelMonitorItem is nil",
         "724017查询计算参数异常, "},
        Monitor);
}

// Starting from 0 keeps the zero line in the plot: 0.2 and 0.5 give the range 0 to 0.5, -0.3 and
// 0.4 give -0.3 to 0.4. An empty history leaves both ends at 0.
void CalcChartRange(const THistory& History, TChartArea& Area) {
    Area.MaxValue = Area.MinValue = 0;
    for (const THistoryPoint& Point : History) {
        Area.MaxValue = std::max(Area.MaxValue, Point.Value);
        Area.MinValue = std::min(Area.MinValue, Point.Value);
    }
    Area.PointCount = static_cast<int>(History.size());
}

void THistoryChart::BoxChanged(QCheckBox* Box) {
    if (Box->isChecked()) {
        (Box == FGrossBasis ? FImpliedRepo : FGrossBasis)->setChecked(false);
        const TWaitCursor Waiting;
        FHistory = (Box == FGrossBasis ? QueryBasisHistory : QueryIRRHistory)(*GetVantrelMonitor());
    } else {
        // An empty history, not nullopt: Draw still adds the grid for it.
        FHistory = THistory();
    }
    FLabelled = Box->isChecked();
    Draw();
}

void THistoryChart::Draw() {
    ClearChart(*FImage);
    if (!FHistory)
        return;
    // The painter needs the bitmap that ClearChart has just prepared. A painter on a QImage
    // doesn't take over the widget's font, so it is set by hand.
    QPainter Canvas(&FImage->Bitmap);
    Canvas.setFont(FImage->font());
    TChartArea Area = TChartArea::Of(*FImage);
    CalcChartRange(*FHistory, Area);
    DrawChartGrid(Canvas, Area);
    if (FLabelled)
        DrawChartLabels(Canvas, Area);
    DrawHistory(Canvas, Area, *FHistory);
}

} // namespace Vantrel::Bond
