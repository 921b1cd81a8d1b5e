#include "pos_module/src/ui/flowing_border.h"

#include "core_module/src/ui/painter/painters.h"

#include <QPainter>
#include <QRegion>
#include <QVariantAnimation>
#include <QtMath>

#include <cmath>
#include <numbers>

namespace pos_module {

FlowingBorder::FlowingBorder(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), animation_(new QVariantAnimation(this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setDuration(int(params_.duration.count()));
    animation_->setLoopCount(-1);
    // only the ring changes: what it frames is not painted again on every frame
    connect(animation_, &QVariantAnimation::valueChanged, this, &FlowingBorder::onTurned);
    animation_->start();
}

FlowingBorder::~FlowingBorder() {
    animation_->stop();
}

void FlowingBorder::onTurned() {
    const qreal turn = animation_->currentValue().toReal();
    if (paintedTurn_ >= 0 && std::abs(turn - paintedTurn_) < kFrameTurn) return;
    paintedTurn_ = turn;
    update(ring());
}

QRegion FlowingBorder::ring() const {
    // the line and its glow's widest stroke lie this close to the edge
    const int band = qCeil(params_.strokeWidth) + 5;
    if (width() <= 2 * band || height() <= 2 * band) return QRegion(rect());
    return QRegion(rect()).subtracted(QRegion(rect().adjusted(band, band, -band, -band)));
}

qreal FlowingBorder::angle() const {
    const QVariant value = animation_->currentValue();
    return (value.isValid() ? value.toReal() : 0.0) * 2 * std::numbers::pi;
}

void FlowingBorder::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const core_module::FlowingBorderPainter border(angle(), params_.colors, params_.strokeWidth,
                                                   params_.borderRadius,
                                                   /*colorsFromControl=*/true);
    border.paint(painter, QSizeF(size()));
}

}  // namespace pos_module
