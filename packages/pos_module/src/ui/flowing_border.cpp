/*
 * Paints a turning ring of colours by keeping shape and colour apart. coverage() draws the strokes
 * in white and keeps the image until the size or pixel ratio changes; paintEvent() cuts pieces
 * from it, tints them with the gradient at the current angle and draws them. A looping animation
 * drives onTurned(), which skips small steps and asks for a repaint of the ring only.
 */
#include "pos_module/src/ui/flowing_border.h"

#include "core_module/src/ui/painter/painters.h"

#include <QConicalGradient>
#include <QPaintEvent>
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
    // The animation is a child and is deleted only in the base class destructor, after the members
    // here are gone. Stopping it first ends its ticks while the object is still whole.
    animation_->stop();
}

void FlowingBorder::onTurned() {
    const qreal turn = animation_->currentValue().toReal();
    // With a 2000 ms revolution, 1/64 of a turn is about 31 ms between repaints. The jump from
    // near 1 back to 0 is a large difference and passes, and the initial -1 lets the first tick
    // through.
    if (paintedTurn_ >= 0 && std::abs(turn - paintedTurn_) < kFrameTurn) return;
    paintedTurn_ = turn;
    update(ring());
}

QRegion FlowingBorder::ring() const {
    // the line and its glow's widest stroke lie this close to the edge
    const int band = qCeil(params_.strokeWidth) + 5;
    // A strokeWidth of 1 gives a band of 1 + 5 = 6, so a widget 12 or less in either direction has
    // no hole left and is repainted whole.
    if (width() <= 2 * band || height() <= 2 * band) return QRegion(rect());
    return QRegion(rect()).subtracted(QRegion(rect().adjusted(band, band, -band, -band)));
}

qreal FlowingBorder::angle() const {
    const QVariant value = animation_->currentValue();
    return (value.isValid() ? value.toReal() : 0.0) * 2 * std::numbers::pi;
}

const QImage& FlowingBorder::coverage() {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (coverage_.size() == pixels && coverage_.devicePixelRatio() == ratio) return coverage_;
    coverage_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    coverage_.setDevicePixelRatio(ratio);
    coverage_.fill(Qt::transparent);
    QPainter painter(&coverage_);
    painter.setRenderHint(QPainter::Antialiasing);
    const QList<QColor> white(params_.colors.size(), QColor(Qt::white));
    core_module::FlowingBorderPainter(0, white, params_.strokeWidth, params_.borderRadius)
        .paint(painter, QSizeF(size()));
    return coverage_;
}

void FlowingBorder::paintEvent(QPaintEvent* event) {
    if (params_.colors.isEmpty()) return;
    const QImage& shape = coverage();
    const qreal ratio = shape.devicePixelRatio();
    // the strokes all take their colour from one sweep: one fill of it through their coverage
    const QBrush sweep(core_module::FlowingBorderPainter(angle(), params_.colors).sweep(QSizeF(size())));
    QPainter painter(this);
    for (const QRect& part : event->region() & ring()) {
        // The image is cut in device pixels, while drawing uses widget coordinates: at a ratio of
        // 2, a part at (0, 6) is copied from (0, 12).
        const QRectF pixels(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio);
        QImage tinted = shape.copy(pixels.toAlignedRect());
        tinted.setDevicePixelRatio(ratio);
        QPainter tint(&tinted);
        // SourceIn swaps the white for the sweep's colour but keeps the coverage's alpha, so the
        // glow stays soft.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        // The shift keeps the sweep centred on the whole widget, so neighbouring parts join
        // without a break in colour.
        tint.translate(-QPointF(part.topLeft()));
        tint.fillRect(part, sweep);
        tint.end();
        painter.drawImage(part.topLeft(), tinted);
    }
}

}  // namespace pos_module
