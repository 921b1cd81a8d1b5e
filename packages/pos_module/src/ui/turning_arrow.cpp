#include "pos_module/src/ui/turning_arrow.h"

#include "pos_module/src/ui/cell/cell_icon.h"

#include <QEasingCurve>
#include <QPainter>
#include <QVariantAnimation>

namespace pos_module {

TurningArrow::TurningArrow(QString path, qreal side, qreal turn, int durationMs, QColor color,
                           QWidget* parent)
    : QWidget(parent),
      path_(std::move(path)),
      side_(side),
      turn_(turn),
      target_(turn),
      color_(color),
      animation_(new QVariantAnimation(this)) {
    setFixedSize(sizeHint());
    animation_->setDuration(durationMs);
    animation_->setEasingCurve(QEasingCurve::InOutCubic);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        turn_ = value.toReal();
        update();
    });
}

void TurningArrow::turnTo(qreal turn) {
    target_ = turn;
    animation_->stop();
    animation_->setStartValue(turn_);
    animation_->setEndValue(turn);
    animation_->start();
}

void TurningArrow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(turn_ * 360);
    CellIcon::paint(p, path_, QRectF(-side_ / 2, -side_ / 2, side_, side_), color_);
}

}  // namespace pos_module
