/*
 * Shows a shared painter in a widget that lets mouse events through, and cuts paths into dashes
 * for stroking. A swap of painters schedules a repaint only when the drawing may differ, and
 * painting hands over the widget's current size.
 */
#include "core_module/src/ui/painter/custom_paint.h"

#include <QPainter>

#include <algorithm>

namespace core_module {

CustomPaint::CustomPaint(std::shared_ptr<const CustomPainter> painter, QWidget* parent)
    : QWidget(parent), painter_(std::move(painter)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool CustomPaint::setPainter(std::shared_ptr<const CustomPainter> painter) {
    // Asked before the move below, while painter_ still holds the old one; with null on either
    // side there is nothing to compare, so it repaints.
    const bool repaint = !painter_ || !painter || painter->shouldRepaint(*painter_);
    painter_ = std::move(painter);
    if (repaint) update();
    return repaint;
}

void CustomPaint::paintEvent(QPaintEvent*) {
    if (!painter_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    painter_->paint(p, QSizeF(size()));
}

QPainterPath dashPath(const QPainterPath& path, qreal dash, qreal gap) {
    QPainterPath out;
    if (dash <= 0) return out;
    // split into outlines at each move
    QList<QPainterPath> outlines;
    for (const QPolygonF& poly : path.toSubpathPolygons()) {
        QPainterPath outline;
        outline.addPolygon(poly);
        outlines << outline;
    }
    for (const QPainterPath& outline : outlines) {
        const qreal length = outline.length();
        for (qreal d = 0; d < length; d += dash + gap) {
            const qreal end = std::min(d + dash, length);
            // A point about every half pixel follows curves: a dash of 4 gets 8 steps. At least
            // one step keeps a tiny last piece a line.
            const int steps = std::max(1, static_cast<int>((end - d) / 0.5));
            for (int i = 0; i <= steps; ++i) {
                const qreal at = d + (end - d) * i / steps;
                const QPointF pt = outline.pointAtPercent(outline.percentAtLength(at));
                if (i == 0)
                    out.moveTo(pt);
                else
                    out.lineTo(pt);
            }
        }
    }
    return out;
}

}  // namespace core_module
