/*
 * Draws the tool icons from polylines, so no image files are needed. DrawingOf chooses a colour
 * and strokes on a 24-unit square, and ToolImage paints them enlarged onto a transparent pixmap.
 */
#include "uToolImages.h"

#include <QIcon>
#include <QPainter>

namespace Vantrel::Basis {
namespace {

constexpr int ImageSize = 24; // the strokes' coordinates run from 0 to this
constexpr int Oversampling = 3;
constexpr qreal PenWidth = 2;

constexpr QRgb Green = 0x2E8B3D;
constexpr QRgb Amber = 0xC27A00;
constexpr QRgb Red = 0xC8372D;
constexpr QRgb Blue = 0x2463B0;

struct TDrawing {
    QRgb Color = 0;
    std::vector<QList<QPointF>> Strokes;
};

TDrawing DrawingOf(TToolImage Image) {
    // Left open on its left side, where the arrow of Import or Export passes through at height 12.
    const QList<QPointF> Sheet{{12, 4}, {20, 4}, {20, 20}, {12, 20}};
    switch (Image) {
    case TToolImage::Add: return {Green, {{{12, 5}, {12, 19}}, {{5, 12}, {19, 12}}}};
    case TToolImage::Modify:
        return {Amber, {{{4, 20}, {5, 15}, {16, 4}, {20, 8}, {9, 19}, {4, 20}}, {{13, 7}, {17, 11}}}};
    case TToolImage::Delete: return {Red, {{{6, 6}, {18, 18}}, {{18, 6}, {6, 18}}}};
    case TToolImage::Import: return {Blue, {Sheet, {{3, 12}, {15, 12}}, {{11, 8}, {15, 12}, {11, 16}}}};
    case TToolImage::Export: return {Blue, {Sheet, {{3, 12}, {15, 12}}, {{7, 8}, {3, 12}, {7, 16}}}};
    case TToolImage::Download:
        return {Blue,
                {{{4, 15}, {4, 20}, {20, 20}, {20, 15}}, {{12, 4}, {12, 15}}, {{7, 10}, {12, 15}, {17, 10}}}};
    }
    // Reached for a value outside the enumeration; the icon is then fully transparent.
    return {};
}

} // namespace

QIcon ToolImage(TToolImage Image) {
    const TDrawing Drawing = DrawingOf(Image);
    QPixmap Picture(ImageSize * Oversampling, ImageSize * Oversampling);
    Picture.fill(Qt::transparent);
    QPainter Painter(&Picture);
    Painter.setRenderHint(QPainter::Antialiasing);
    // Maps the units to the 72-pixel picture: the point (12, 5) lands on (36, 15), and the pen of
    // 2 becomes 6 pixels wide.
    Painter.scale(Oversampling, Oversampling);
    Painter.setPen(QPen(QColor(Drawing.Color), PenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const auto& Stroke : Drawing.Strokes)
        Painter.drawPolyline(QPolygonF(Stroke));
    // Painting must end before the pixmap is handed on as an icon.
    Painter.end();
    return Picture;
}

} // namespace Vantrel::Basis
