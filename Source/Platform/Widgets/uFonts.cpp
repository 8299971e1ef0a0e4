/*
 * Translates TFont and TColor into Qt fonts and palette entries and puts them on a widget. The
 * text and background setters differ in the palette roles they pass to SetRoles, and SetFont goes
 * on to the text colour when the font names one.
 */
#include "uFonts.h"

#include "uQtText.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace Vantrel {
namespace {

constexpr const char* StandardFontStandIn = "WenQuanYi Micro Hei";

void SetRoles(QWidget* Control, std::initializer_list<QPalette::ColorRole> Roles, TColor Color) {
    const QColor Chosen = ToQColor(Color);
    // An invalid colour takes the parent's entry, or the application's for a widget without a
    // parent, which also undoes a colour set earlier.
    const QPalette Skin =
        Control->parentWidget() ? Control->parentWidget()->palette() : QApplication::palette();
    QPalette Palette = Control->palette();
    for (const auto Group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (const auto Role : Roles)
            Palette.setColor(Group, Role, Chosen.isValid() ? Chosen : Skin.color(Group, Role));
    Control->setPalette(Palette);
}

} // namespace

void InstallFontStandIns() {
    QFont::insertSubstitution(ToQString(StandardFontName), StandardFontStandIn);
}

QFont ToQFont(const TFont& Font) {
    QFont Result(ToQString(Font.Name));
    constexpr int TallestFont = 500;
    // Height 0 falls back to -12, thus 12 pixels, and -2000 ends at 500. Clamping first keeps
    // std::abs away from the lowest int, which has no positive counterpart.
    Result.setPixelSize(
        std::abs(std::clamp(Font.Height ? Font.Height : TFont().Height, -TallestFont, TallestFont)));
    Result.setBold(Font.Bold);
    Result.setItalic(Font.Italic);
    Result.setUnderline(Font.Underline);
    Result.setStrikeOut(Font.StrikeOut);
    return Result;
}

QColor ToQColor(TColor Color) {
    const auto Bits = static_cast<std::int32_t>(Color);
    // Red is the low byte: 0x0000FF gives QColor(255, 0, 0).
    return Bits < 0 ? QColor() : QColor(Bits & 0xFF, (Bits >> 8) & 0xFF, (Bits >> 16) & 0xFF);
}

void SetFont(QWidget* Control, const TFont& Font) {
    Control->setFont(ToQFont(Font));
    if (Font.Color != TColor::Default)
        SetTextColor(Control, Font.Color);
}

void SetTextColor(QWidget* Control, TColor Color) {
    SetRoles(Control, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, Color);
}

void SetBackColor(QWidget* Control, TColor Color) {
    SetRoles(Control, {QPalette::Window, QPalette::Base, QPalette::Button}, Color);
    Control->setAutoFillBackground(Color != TColor::Default);
}

} // namespace Vantrel
