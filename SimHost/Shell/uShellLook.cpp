/*
 * Gives the application its style, palette and font, and scales single windows on request. The
 * style and the palette belong together: the style redirects a combo box's disabled text to
 * another colour of the palette. Scaling works from the ratio last applied, which is kept on the
 * widget itself as a dynamic property, so repeated calls do not add up.
 */
#include "uShellLook.h"

#include "uFonts.h"
#include "uWinControl.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>

namespace Vantrel::Sim {
namespace {

// Percentages of the natural size; ScaleWindow pulls a request outside them to the nearer end, so
// 20 becomes 50.
constexpr int SmallestRatio = 50;
constexpr int LargestRatio = 400;
constexpr const char* AppliedRatio = "AppliedRatio";

// Denser than the stock style, as a screen full of figures wants it.
class TWorkstationStyle : public QProxyStyle {
public:
    TWorkstationStyle() : QProxyStyle("Fusion") {}

    int pixelMetric(PixelMetric Metric, const QStyleOption* Option, const QWidget* Widget) const override {
        switch (Metric) {
        case PM_TabCloseIndicatorWidth:
        case PM_TabCloseIndicatorHeight: return 14;
        case PM_TabBarTabVSpace: return 8;
        default: return QProxyStyle::pixelMetric(Metric, Option, Widget);
        }
    }

    int styleHint(StyleHint Hint, const QStyleOption* Option, const QWidget* Widget,
                  QStyleHintReturn* Return) const override {
        // Without the popup hint a combo box drops a list below itself instead of laying a menu
        // over it. Without etching, disabled text is drawn once, with no light copy behind it.
        const bool Off = Hint == SH_ComboBox_Popup || Hint == SH_EtchDisabledText;
        return Off ? 0 : QProxyStyle::styleHint(Hint, Option, Widget, Return);
    }

    // A disabled list still shows a choice that counts, such as an order's direction.
    using QProxyStyle::polish;
    void polish(QWidget* Widget) override {
        QProxyStyle::polish(Widget);
        if (!qobject_cast<QComboBox*>(Widget))
            return;
        QPalette Palette = Widget->palette();
        // With the palette below, this replaces the pale 96 9D A8 by the darker 44 4E 5C. Only the
        // disabled group changes, so an enabled box looks as before.
        Palette.setBrush(QPalette::Disabled, QPalette::ButtonText,
                         Palette.brush(QPalette::Disabled, QPalette::Text));
        Widget->setPalette(Palette);
    }

    void drawPrimitive(PrimitiveElement Element, const QStyleOption* Option, QPainter* Painter,
                       const QWidget* Widget) const override {
        if (Element != PE_IndicatorTabClose)
            return QProxyStyle::drawPrimitive(Element, Option, Painter, Widget);
        // Of the 14 pixels that pixelMetric grants, 4 go on each side, which leaves a cross of 6.
        const QRectF Cross = QRectF(Option->rect).adjusted(4, 4, -4, -4);
        // The painter belongs to the caller, who goes on drawing with it, so pen and hints are put
        // back afterwards.
        Painter->save();
        Painter->setRenderHint(QPainter::Antialiasing);
        Painter->setPen(
            Option->palette.color(Option->state & State_MouseOver ? QPalette::Text : QPalette::Dark));
        Painter->drawLine(Cross.topLeft(), Cross.bottomRight());
        Painter->drawLine(Cross.topRight(), Cross.bottomLeft());
        Painter->restore();
    }
};

QPalette WorkstationPalette() {
    const QColor Face(0xEE, 0xF1, 0xF5);
    const QColor Ink(0x1C, 0x24, 0x30);
    QPalette Palette(Face, Face);
    Palette.setColor(QPalette::Base, Qt::white);
    Palette.setColor(QPalette::AlternateBase, QColor(0xF5, 0xF8, 0xFC));
    // A light selection keeps red, green and blue figures readable.
    Palette.setColor(QPalette::Highlight, QColor(0xB8, 0xD4, 0xF5));
    // Setting a role without a group writes it for all groups, the disabled one included. The
    // disabled colours must therefore come after this loop, or Ink would overwrite them.
    for (const auto Role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
        Palette.setColor(Role, Ink);
    // Results are shown in disabled edits, so these stay dark enough to read.
    Palette.setColor(QPalette::Disabled, QPalette::Base, Face);
    Palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x44, 0x4E, 0x5C));
    for (const auto Role : {QPalette::WindowText, QPalette::ButtonText})
        Palette.setColor(QPalette::Disabled, Role, QColor(0x96, 0x9D, 0xA8));
    return Palette;
}

void ScaleControl(QWidget& Control, double Factor) {
    // Only a font set on the control itself is scaled; an inherited one follows the parent. Qt
    // answers -1 as the pixel size of a font given in points, and such a font is left alone.
    if (QFont Font = Control.font(); Control.testAttribute(Qt::WA_SetFont) && Font.pixelSize() > 0) {
        Font.setPixelSize(qRound(Font.pixelSize() * Factor));
        Control.setFont(Font);
    }
    const auto Scaled = [=](int Extent) {
        // QWIDGETSIZE_MAX is Qt's way of saying that there is no maximum, so it stays as it is.
        // Other extents are capped there: 200 at a factor of 1.5 becomes 300.
        return Extent == QWIDGETSIZE_MAX ? Extent : std::min(qRound(Extent * Factor), QWIDGETSIZE_MAX);
    };
    const QSize Least = Control.minimumSize();
    Control.setMaximumSize(Scaled(Control.maximumWidth()), Scaled(Control.maximumHeight()));
    Control.setMinimumSize(Scaled(Least.width()), Scaled(Least.height()));
}

} // namespace

std::string TShellSettings::GetValue(std::string_view Name) {
    const auto Found = FValues.find(Name);
    // An unknown name reads as empty, the same as a value that is empty.
    return Found == FValues.end() ? std::string() : Found->second;
}

void TSkin::SelectSkin(int) {
    // The number is ignored, so each choice gives the same look. The application takes ownership
    // of the style.
    QApplication::setStyle(new TWorkstationStyle);
    QApplication::setPalette(WorkstationPalette());
    QApplication::setFont(ToQFont({}));
}

// Percent is measured from the natural size, not from the present one. False means that the window
// has no control that can be scaled.
bool ScaleWindow(TWindowHandle Window, int Percent) {
    TWinControl* Control = FindWinControl(Window);
    const auto Scale = Supports<IScale>(Control);
    if (!Scale || !Scale->CanScale())
        return false;

    QWidget& Widget = *Control->Widget();
    const QVariant Applied = Widget.property(AppliedRatio);
    const int Wanted = std::clamp(Percent, SmallestRatio, LargestRatio);
    if (const int Before = Applied.isValid() ? Applied.toInt() : NaturalRatio; Wanted != Before) {
        // From 125 to 150 the factor is 1.2, so a window 800 wide becomes 960. Repeating 150 skips
        // this block.
        const double Factor = static_cast<double>(Wanted) / Before;
        // Worked out before the controls are scaled, because new minimum and maximum sizes may
        // already resize the window.
        const QSize Size = Widget.size() * Factor;
        // Inner controls first, or one that follows its parent's font would be scaled twice.
        const auto Children = Widget.findChildren<QWidget*>();
        std::for_each(Children.rbegin(), Children.rend(),
                      [=](QWidget* Child) { ScaleControl(*Child, Factor); });
        ScaleControl(Widget, Factor);
        Widget.resize(Size);
        Widget.setProperty(AppliedRatio, Wanted);
    }
    // Called even when the ratio was already right and nothing was resized.
    Scale->AfterScale();
    return true;
}

} // namespace Vantrel::Sim
