#include "pos_module/src/ui/cell/rounded_fill.h"

#include <QPainter>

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
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(QRectF(widget.rect()), radius, radius);
}

}  // namespace pos_module
