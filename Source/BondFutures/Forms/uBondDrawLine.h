// What the bond windows share: the parts of a hand-drawn line chart, the names of the host's bond codes, and
// the choices that the CTD monitor hands to its dialogs. Main thread only.
#pragma once

#include "uFonts.h"
#include "uSingleton.h"

#include <QImage>
#include <QWidget>

#include <string>
#include <string_view>

class QPainter;

namespace Vantrel::Bond {

// Each keeps its value until it is written again.
class TBondDialogVars : public TSingleton {
public:
    static constexpr std::string_view ClassName = "TBondDialogVars";

    // The bond and the contract that the next dialog is about.
    std::string c_CTDCode;
    std::string FCTDFutuCode;
    std::string COCPriceText;
};

inline TBondDialogVars& DialogVars() {
    return TSingleton::Instance<TBondDialogVars>();
}

enum class TTextSide { Left = 0, Right = 1 };

// The text before the first delimiter, or after its first character. Without one, the whole text.
std::string SplitStr(std::string_view Text, std::string_view Delimiter, TTextSide Side);
// "未知" for a code without a name.
std::string_view GetMarketName(std::string_view Code);
std::string_view GetBondTypeName(std::string_view Code);

// A control that shows a bitmap.
class TChartImage : public QWidget {
public:
    using QWidget::QWidget;

    QImage Bitmap;

protected:
    void paintEvent(QPaintEvent* Event) override;
};

// Pixels, and the values at the top and the bottom of the plot.
struct TChartArea {
    // The plot of an empty chart that fills the image.
    static TChartArea Of(const TChartImage& Image);

    int PlotWidth = 0;
    int PlotHeight = 0;
    double MaxValue = 0;
    double MinValue = 0;
    int GridCount = 0;
    // The intervals along the time axis.
    int PointCount = 0;
};

// Leaves the two axes on white, in a bitmap of the image's size.
void ClearChart(TChartImage& Image);
void DrawArrowLine(QPainter& Canvas, QPoint From, QPoint To);
void DrawChartGrid(QPainter& Canvas, const TChartArea& Area);
// The segment from point Index - 1 to point Index, with the label under its start. Without a range of values it
// lies level in the middle.
void DrawChartSeries(QPainter& Canvas, TColor Color, const TChartArea& Area, double ValueA, double ValueB,
                     int Index, std::string_view Label);
void DrawChartLabels(QPainter& Canvas, const TChartArea& Area);

} // namespace Vantrel::Bond
