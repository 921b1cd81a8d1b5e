#include "pos_module/src/ui/cell/rounded_fill.h"

#include <QPainter>

#include <cmath>

namespace pos_module {

RoundedFill::RoundedFill(QColor color, qreal radius, QWidget* parent)
    : QWidget(parent), color_(color), radius_(radius) {}

void RoundedFill::setColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    update();
}

void RoundedFill::paintEvent(QPaintEvent*) {
    paintRoundedFill(*this, color_, radius_);
}

void paintRoundedFill(QWidget& widget, const QColor& color, qreal radius) {
    QPainter p(&widget);
    paintRoundedBox(p, widget.rect(), color, std::nullopt, radius);
}

namespace {

void drawRoundedBox(QPainter& p, const QRect& box, const QColor& fill, const std::optional<QColor>& border,
                    qreal radius) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(border ? QPen(*border, 1) : QPen(Qt::NoPen));
    p.setBrush(fill);
    // an outline of 1 px centred on the outermost pixels
    p.drawRoundedRect(border ? QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5) : QRectF(box), radius, radius);
    p.restore();
}

// Where a plain rectangle paints what the rasteriser would: opaque colours blended normally at
// whole pixels.
bool paintsAsRectangles(const QPainter& p, const QColor& fill, const std::optional<QColor>& border) {
    const QTransform& at = p.transform();
    return fill.alpha() == 255 && (!border || border->alpha() == 255) && p.opacity() == 1.0 &&
           p.compositionMode() == QPainter::CompositionMode_SourceOver &&
           at.type() <= QTransform::TxTranslate && at.dx() == std::floor(at.dx()) &&
           at.dy() == std::floor(at.dy());
}

}  // namespace

void paintRoundedBox(QPainter& p, const QRect& box, const QColor& fill, const std::optional<QColor>& border,
                     qreal radius) {
    // a corner's curve and its antialiased edge stay within this many pixels of its sides
    const int corner = int(std::ceil(radius)) + 1;
    // a small box of the same radius has the same corners, a few pixels of outline to stroke
    const int small = 2 * corner + 2;
    if (radius <= 0 || box.width() < small || box.height() < small || !paintsAsRectangles(p, fill, border)) {
        drawRoundedBox(p, box, fill, border, radius);
        return;
    }
    p.fillRect(box.adjusted(1, corner, -1, -corner), fill);
    p.fillRect(box.adjusted(corner, 1, -corner, -1), fill);
    const QColor& edge = border ? *border : fill;
    p.fillRect(QRect(box.left() + corner, box.top(), box.width() - 2 * corner, 1), edge);
    p.fillRect(QRect(box.left() + corner, box.bottom(), box.width() - 2 * corner, 1), edge);
    p.fillRect(QRect(box.left(), box.top() + corner, 1, box.height() - 2 * corner), edge);
    p.fillRect(QRect(box.right(), box.top() + corner, 1, box.height() - 2 * corner), edge);
    // each corner as the same corner of a small box of the same radius, cut to the corner
    for (const bool atRight : {false, true}) {
        for (const bool atBottom : {false, true}) {
            const int x = atRight ? box.right() + 1 - corner : box.left();
            const int y = atBottom ? box.bottom() + 1 - corner : box.top();
            const QPoint origin(atRight ? box.right() + 1 - small : box.left(),
                                atBottom ? box.bottom() + 1 - small : box.top());
            p.save();
            p.setClipRect(QRect(x, y, corner, corner), Qt::IntersectClip);
            drawRoundedBox(p, QRect(origin, QSize(small, small)), fill, border, radius);
            p.restore();
        }
    }
}

}  // namespace pos_module
