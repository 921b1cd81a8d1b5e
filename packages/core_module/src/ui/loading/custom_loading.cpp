/*
 * Keeps a looping 0-to-1 animation running and uses its value as the rotation of a ring drawn by
 * CirclePaint: each value change asks for a repaint, and the paint reads the value back through
 * turn().
 */
#include "core_module/src/ui/loading/custom_loading.h"

#include "core_module/src/ui/painter/painters.h"

#include <QPainter>
#include <QVariantAnimation>

namespace core_module {

CustomLoading::CustomLoading(qreal size, int duration, qreal strokeWidth, QWidget* parent)
    : QWidget(parent), strokeWidth_(strokeWidth), controller_(new QVariantAnimation(this)) {
    setFixedSize(qRound(size), qRound(size));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    controller_->setStartValue(0.0);
    controller_->setEndValue(1.0);
    controller_->setDuration(duration);
    controller_->setLoopCount(-1);
    // only this box repaints while it turns
    connect(controller_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    controller_->start();
}

qreal CustomLoading::turn() const {
    return controller_->currentValue().toReal();
}

void CustomLoading::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(width() / 2.0, height() / 2.0);
    // Painter rotation goes about the origin, so the centre is moved there and back; a turn of
    // 0.25 shows the ring at 90 degrees.
    p.translate(c);
    p.rotate(turn() * 360.0);
    p.translate(-c);
    CirclePaint(strokeWidth_).paint(p, QSizeF(size()));
}

}  // namespace core_module
