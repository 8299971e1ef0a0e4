/*
 * Draws a line chart into a widget's own bitmap, and turns market and bond type codes into names.
 * ClearChart comes first, because it replaces the bitmap and draws the axes; grid, series and
 * labels then go on top through the painter that the caller hands in. They share one TChartArea:
 * Of fills in the plot's size and the grid count, and leaves the value range and the point count
 * to the caller. Painting the widget only copies the bitmap.
 */
#include "uBondDrawLine.h"

#include "uCodeTables.h"
#include "uFormat.h"
#include "uMath.h"
#include "uQtText.h"

#include <QPainter>

#include <array>

namespace Vantrel::Bond {
namespace {

constexpr std::array<std::string_view, 3> MarketNames{"", "上交所", "深交所"};
// The position is the code, so the blanks at 0, 10, 12 and 15 must stay or the later names would
// shift. A blank reads as 未知.
constexpr std::array<std::string_view, 24> BondTypeNames{"",
                                                         "企业债券",
                                                         "金融债券",
                                                         "金融次级债",
                                                         "国债现货",
                                                         "央行票据",
                                                         "短期融资券",
                                                         "MBS(房贷支持)",
                                                         "ABS(其他支持)",
                                                         "混合资本债券",
                                                         "",
                                                         "国库现金管理",
                                                         "",
                                                         "公司债券",
                                                         "中期票据",
                                                         "",
                                                         "地方政府债券",
                                                         "中小企业集合票据",
                                                         "集合债券",
                                                         "超短期融资券",
                                                         "非公开定向债务融资工具",
                                                         "次级定期债务",
                                                         "中小企业区域集优票据",
                                                         "政府支持债券"};

// The axes keep this far from the image's edges, and the plot stops an arrow head short of their tips.
constexpr int AxisMargin = 40;
constexpr int ArrowLength = 10;
constexpr int ArrowHalfWidth = 4;
constexpr int PlotTop = AxisMargin + ArrowLength;
constexpr int GridLines = 12;
constexpr QRgb GridColor = 0xC8C8C8;

template <std::size_t Count>
std::string_view NameOfCode(const std::array<std::string_view, Count>& Names, std::string_view Code) {
    const std::string_view Name = NameIn(Names, StrToIntDef(Code));
    return Name.empty() ? "未知" : Name;
}

int Pixels(double Value) {
    return Narrow<int>(Round(Value));
}

// Rounds only after multiplying, so errors don't add up: a width of 310 in 12 steps puts step 6 at
// 40 + 155 = 195.
int XOfStep(const TChartArea& Area, int Step, int StepCount) {
    return AxisMargin + Pixels(Divide(Area.PlotWidth, StepCount) * Step);
}

int YOfValue(const TChartArea& Area, double Value) {
    const double Range = Area.MaxValue - Area.MinValue;
    // Greater values lie higher. With a height of 210 and a range of 100 to 102, 101.6 gives 50 +
    // 0.2 x 210 = 92. A flat range has nothing to divide by and goes halfway down.
    return PlotTop + Pixels((Range > 0 ? (Area.MaxValue - Value) / Range : 0.5) * Area.PlotHeight);
}

// Counts each byte as wide as a '1', so it suits figures, not Chinese text.
int TextWidth(const QPainter& Canvas, std::string_view Digits) {
    return static_cast<int>(Digits.size()) * Canvas.fontMetrics().horizontalAdvance('1');
}

void DrawText(QPainter& Canvas, int Left, int Top, std::string_view Text) {
    Canvas.setPen(Qt::black);
    // Qt takes the baseline, hence the ascent. A text too wide for the margin starts at the
    // image's edge instead of being cut off on the left.
    Canvas.drawText(std::max(Left, 0), Top + Canvas.fontMetrics().ascent(), ToQString(Text));
}

} // namespace

std::string SplitStr(std::string_view Text, std::string_view Delimiter, TTextSide Side) {
    // An empty delimiter counts as not found; find would report it at 0.
    const std::size_t Position = Delimiter.empty() ? std::string_view::npos : Text.find(Delimiter);
    if (Position == std::string_view::npos)
        return std::string(Text);
    return std::string(Side == TTextSide::Left ? Text.substr(0, Position) : Text.substr(Position + 1));
}

std::string_view GetMarketName(std::string_view Code) {
    return NameOfCode(MarketNames, Code);
}

std::string_view GetBondTypeName(std::string_view Code) {
    return NameOfCode(BondTypeNames, Code);
}

void TChartImage::paintEvent(QPaintEvent*) {
    QPainter(this).drawImage(0, 0, Bitmap);
}

// An image of 400 x 300 gives a plot of 310 x 210, from x 40 to 350 and y 50 to 260, where the
// horizontal axis lies.
TChartArea TChartArea::Of(const TChartImage& Image) {
    constexpr int Margins = AxisMargin + PlotTop;
    return {
        .PlotWidth = Image.width() - Margins, .PlotHeight = Image.height() - Margins, .GridCount = GridLines};
}

void ClearChart(TChartImage& Image) {
    const double Ratio = Image.devicePixelRatioF();
    // Sized in device pixels, 600 x 450 for 400 x 300 at a ratio of 1.5, and at least 1 x 1 before
    // scaling, since Qt cannot paint on a null image.
    Image.Bitmap = QImage(Image.size().expandedTo({1, 1}) * Ratio, QImage::Format_RGB32);
    Image.Bitmap.setDevicePixelRatio(Ratio);
    Image.Bitmap.fill(Qt::white);

    QPainter Canvas(&Image.Bitmap);
    const QPoint Origin(AxisMargin, Image.height() - AxisMargin);
    DrawArrowLine(Canvas, Origin, {AxisMargin, AxisMargin});
    DrawArrowLine(Canvas, Origin, {Image.width() - AxisMargin, Origin.y()});
    // Only schedules the paint, so what the caller draws before returning to the event loop
    // appears with it.
    Image.update();
}

void DrawArrowLine(QPainter& Canvas, QPoint From, QPoint To) {
    Canvas.setPen(Qt::black);
    Canvas.setBrush(Qt::black);
    Canvas.drawLine(From, To);

    // The unit vector from the tip back to the tail; equal points would divide by zero. For an
    // upward arrow it is (0, 1), which puts the corners 10 below the tip and 4 to either side.
    const QPointF Back = From == To ? QPointF(0, 1) : QPointF(From - To) / QLineF(From, To).length();
    const auto Corner = [&](int Aside) {
        return To + QPoint(static_cast<int>(ArrowLength * Back.x() - Aside * Back.y()),
                           static_cast<int>(ArrowLength * Back.y() + Aside * Back.x()));
    };
    Canvas.drawPolygon(QPolygon({To, Corner(ArrowHalfWidth), Corner(-ArrowHalfWidth)}));
}

void DrawChartGrid(QPainter& Canvas, const TChartArea& Area) {
    Canvas.setPen(QPen(QColor(GridColor), 1, Qt::DotLine));
    for (int Line = 1; Line <= Area.GridCount; ++Line) {
        const int X = XOfStep(Area, Line, Area.GridCount);
        Canvas.drawLine(X, PlotTop, X, PlotTop + Area.PlotHeight - 1);
    }
}

// One segment, with Index counted from 1: at a width of 310 and 5 points, Index 2 runs from x 102
// to 164. The label is centred under the start.
void DrawChartSeries(QPainter& Canvas, TColor Color, const TChartArea& Area, double ValueA, double ValueB,
                     int Index, std::string_view Label) {
    const int StartX = XOfStep(Area, Index - 1, Area.PointCount);
    Canvas.setPen(ToQColor(Color));
    Canvas.drawLine(StartX, YOfValue(Area, ValueA), XOfStep(Area, Index, Area.PointCount),
                    YOfValue(Area, ValueB));
    if (!Label.empty())
        DrawText(Canvas, StartX - Pixels(TextWidth(Canvas, Label) / 2.0),
                 AxisMargin + Area.PlotHeight + Canvas.fontMetrics().height() + 2, Label);
}

void DrawChartLabels(QPainter& Canvas, const TChartArea& Area) {
    const int TextHeight = Canvas.fontMetrics().height();
    const auto DrawValue = [&](double Value, int Top) {
        const std::string Text = Format("%.2f", Value);
        DrawText(Canvas, AxisMargin - 1 - TextWidth(Canvas, Text), Top, Text);
    };
    DrawValue(Area.MaxValue, AxisMargin + TextHeight);
    DrawValue((Area.MaxValue + Area.MinValue) / 2, AxisMargin + Pixels(Area.PlotHeight / 2.0) + TextHeight);
    DrawValue(Area.MinValue, PlotTop + Area.PlotHeight - TextHeight);
}

} // namespace Vantrel::Bond
