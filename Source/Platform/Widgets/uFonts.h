// Fonts and colours as window definitions and the layout file describe them. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class QColor;
class QFont;
class QWidget;

namespace Vantrel {

// 0x00BBGGRR. Default leaves the colour to the skin.
enum class TColor : std::int32_t {
    Default = -1,
    Black = 0x000000,
    Red = 0x0000FF,
    Green = 0x008000,
    Blue = 0xFF0000,
    White = 0xFFFFFF,
};

inline constexpr std::string_view StandardFontName = "宋体";

struct TFont {
    std::string Name{StandardFontName};
    int Height = -12; // pixels; the sign only says whether the line spacing is left out
    TColor Color = TColor::Default;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
};

// Names the fonts that take the place of those which this system lacks.
void InstallFontStandIns();

QFont ToQFont(const TFont& Font);
// Invalid for the default and for the system colours, which are negative too.
QColor ToQColor(TColor Color);

void SetFont(QWidget* Control, const TFont& Font);
void SetTextColor(QWidget* Control, TColor Color);
void SetBackColor(QWidget* Control, TColor Color);

} // namespace Vantrel
