/*
 * Draws small icons as vector strokes, chosen by their path string. The static paint() maps a 24 x
 * 24 drawing space onto the target box and calls drawCellIcon, which answers false for a path it
 * doesn't know; that path then goes to AssetImage with the same box and colour. The widget itself
 * only keeps path_ and color_, repaints when one of them changes and draws through paint(). Other
 * code can call paint() with a painter of its own.
 */
#include "pos_module/src/ui/cell/cell_icon.h"

#include "core_module/src/ui/common/asset_image.h"

#include <QPainter>
#include <QPainterPath>

namespace pos_module {

namespace {

QPen cellIconPen(const QColor& c, qreal w) {
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Each drawing works in a 24 x 24 box.
bool drawCellIcon(QPainter& p, const QString& path, const std::optional<QColor>& tint) {
    // A tint replaces the icon's own colour, alpha included. Parts drawn in plain Qt::white don't
    // go through pick and stay white under any tint, so the mark inside a filled circle keeps its
    // contrast unless the tint itself is white.
    const auto pick = [&](QRgb own) { return tint ? *tint : QColor::fromRgba(own); };
    p.setBrush(Qt::NoBrush);
    if (path == QLatin1String("images/trash.svg")) {
        p.setPen(cellIconPen(pick(0xFFD12531), 1.8));
        p.drawLine(QPointF(4, 6.5), QPointF(20, 6.5));
        p.drawPolyline(QPolygonF({QPointF(9, 6.5), QPointF(9.5, 3.5), QPointF(14.5, 3.5), QPointF(15, 6.5)}));
        p.drawPolyline(QPolygonF({QPointF(6, 6.5), QPointF(7, 20.5), QPointF(17, 20.5), QPointF(18, 6.5)}));
        p.drawLine(QPointF(10, 10.5), QPointF(10, 16.5));
        p.drawLine(QPointF(14, 10.5), QPointF(14, 16.5));
    } else if (path == QLatin1String("images/pen.svg")) {
        p.setPen(cellIconPen(pick(0xFF008F1A), 1.8));
        p.drawPolygon(QPolygonF(
            {QPointF(4, 20), QPointF(5, 15.5), QPointF(16, 4.5), QPointF(19.5, 8), QPointF(8.5, 19)}));
        p.drawLine(QPointF(13.5, 7), QPointF(17, 10.5));
    } else if (path == QLatin1String("images/circle_delete.svg")) {
        p.setPen(Qt::NoPen);
        p.setBrush(pick(0xFFD12531));
        p.drawEllipse(QRectF(2, 2, 20, 20));
        p.setPen(cellIconPen(Qt::white, 2));
        p.drawLine(QPointF(7.5, 12), QPointF(16.5, 12));
    } else if (path == QLatin1String("images/arrow_down.svg")) {
        p.setPen(cellIconPen(pick(0xFF667085), 2));
        p.drawPolyline(QPolygonF({QPointF(6, 9), QPointF(12, 15), QPointF(18, 9)}));
    } else if (path == QLatin1String("images/circle_checkbox_selected.svg")) {
        p.setPen(Qt::NoPen);
        p.setBrush(pick(0xFF008F1A));
        p.drawEllipse(QRectF(2, 2, 20, 20));
        p.setPen(cellIconPen(Qt::white, 2));
        p.drawPolyline(QPolygonF({QPointF(7.5, 12), QPointF(10.5, 15), QPointF(16.5, 9)}));
    } else if (path == QLatin1String("images/circle_checkbox_normal.svg")) {
        p.setPen(QPen(pick(0xFFD0D5DD), 1.5));
        p.setBrush(Qt::white);
        // The 1.5 wide outline reaches 0.75 past the rectangle on each side, from 2 to 22, so this
        // circle is as large as the filled one of the selected state.
        p.drawEllipse(QRectF(2.75, 2.75, 18.5, 18.5));
    } else if (path == QLatin1String("images/payment_placeholder.svg")) {
        p.setPen(cellIconPen(pick(0xFF98A2B3), 1.6));
        p.drawRoundedRect(QRectF(3, 6, 18, 13), 2, 2);
        p.drawLine(QPointF(3, 10), QPointF(21, 10));
        p.drawLine(QPointF(6, 15.5), QPointF(10, 15.5));
    } else if (path == QLatin1String("images/img_no proudct.svg")) {
        p.setPen(cellIconPen(pick(0xFFBFC4CD), 1.4));
        p.drawRoundedRect(QRectF(3, 4, 18, 16), 2, 2);
        p.drawPolyline(
            QPolygonF({QPointF(3, 17), QPointF(9, 11), QPointF(13, 15), QPointF(16, 12), QPointF(21, 17)}));
        p.drawEllipse(QRectF(14.5, 6.5, 3, 3));
    } else if (path == QLatin1String("images/warning.svg")) {
        p.setPen(Qt::NoPen);
        p.setBrush(pick(0xFFF59A23));
        p.drawEllipse(QRectF(1, 1, 22, 22));
        p.setPen(cellIconPen(Qt::white, 2.2));
        p.drawLine(QPointF(12, 6.5), QPointF(12, 13.5));
        // A single point shows as a round dot as wide as the pen, because the pen has round caps.
        p.drawPoint(QPointF(12, 17.5));
    } else if (path == QLatin1String("images/printer.svg")) {
        p.setPen(cellIconPen(pick(0xFF344054), 1.6));
        p.drawPolyline(QPolygonF({QPointF(7, 9), QPointF(7, 3.5), QPointF(17, 3.5), QPointF(17, 9)}));
        p.drawRoundedRect(QRectF(3.5, 9, 17, 8), 2, 2);
        p.drawRect(QRectF(7, 14, 10, 6.5));
    } else if (path == QLatin1String("images/ic_arrow_counter_clockwise.svg")) {
        p.setPen(cellIconPen(pick(0xFF344054), 1.8));
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // The arc runs from 100 to 390 degrees, which is 30, and leaves a gap of 70 degrees near
        // the top.
        p.drawArc(QRectF(4.5, 4.5, 15, 15), 100 * 16, 290 * 16);
        p.drawPolyline(QPolygonF({QPointF(4, 4.5), QPointF(4, 9.5), QPointF(9, 9.5)}));
    } else if (path == QLatin1String("add")) {
        p.setPen(cellIconPen(pick(0xFFFFFFFF), 2));
        p.drawLine(QPointF(6, 12), QPointF(18, 12));
        p.drawLine(QPointF(12, 6), QPointF(12, 18));
    } else if (path == QLatin1String("remove")) {
        p.setPen(cellIconPen(pick(0xFF008F1A), 2));
        p.drawLine(QPointF(6, 12), QPointF(18, 12));
    } else {
        // Nothing has been drawn at this point, so the caller can still paint the path in another
        // way.
        return false;
    }
    return true;
}

}  // namespace

CellIcon::CellIcon(QString path, QSizeF size, std::optional<QColor> color, QWidget* parent)
    : QWidget(parent), path_(std::move(path)), size_(size), color_(color) {
    setFixedSize(size.toSize());
    setAttribute(Qt::WA_TranslucentBackground);
}

void CellIcon::setPath(const QString& path) {
    if (path_ == path) return;
    path_ = path;
    update();
}

void CellIcon::setColor(std::optional<QColor> color) {
    if (color_ == color) return;
    color_ = color;
    update();
}

// The translation comes before the scale, so the box's corner isn't scaled. For a box at (10, 20)
// of 48 x 48 the scale is 2 and the drawing's centre (12, 12) lands on (34, 44). Pen widths scale
// along, and a box that isn't square stretches the icon.
void CellIcon::paint(QPainter& painter, const QString& path, const QRectF& box, std::optional<QColor> color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.topLeft());
    painter.scale(box.width() / 24.0, box.height() / 24.0);
    const bool drawn = drawCellIcon(painter, path, color);
    // The restore has to come before the fallback, which gets the box in the caller's coordinates.
    // It also gives the caller its pen and brush back.
    painter.restore();
    if (!drawn) core_module::AssetImage::paint(painter, path, box, color);
}

void CellIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, path_, QRectF(rect()), color_);
}

}  // namespace pos_module
