/*
 * Computes and draws a fixed-width bar near the bottom of a tab. indicatorRect() holds the
 * geometry, and both painting and the clip path derive from it, so they stay in agreement.
 */
#include "zu_devora_zar/src/custom_tab_indicator.h"

#include <QPainter>

namespace zu_devora_zar {

// With the default sizes, a tab from (0, 0) to (100, 40) gives left 24, right 76, top 35 and
// bottom 38.
QRectF CustomTabIndicator::indicatorRect(const QRectF& tab) const {
    const qreal left = (tab.left() + tab.right()) / 2 - indicatorWidth_ / 2;
    const qreal bottom = tab.bottom() - bottomOffset_;
    return QRectF(QPointF(left, bottom - borderSide_.width), QPointF(left + indicatorWidth_, bottom));
}

void CustomTabIndicator::paint(QPainter& painter, const QRectF& tab) const {
    // Round caps reach half the pen width past each end, so the line is inset by that much. In the
    // same example it runs from 25.5 to 74.5 at y 36.5 and still fills 24 to 76.
    const qreal half = borderSide_.width / 2;
    const QRectF line = indicatorRect(tab).adjusted(half, half, -half, -half);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(borderSide_.color, borderSide_.width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(line.bottomLeft(), line.bottomRight());
    painter.restore();
}

QPainterPath CustomTabIndicator::clipPath(const QRectF& tab) const {
    QPainterPath path;
    path.addRect(indicatorRect(tab));
    return path;
}

}  // namespace zu_devora_zar
