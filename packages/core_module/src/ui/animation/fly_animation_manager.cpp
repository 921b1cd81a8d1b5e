/*
 * Moves a picture across a window as a child widget that changes its own geometry and repaints on
 * each animation step. The manager maps source and target into the window's coordinates, hands
 * both boxes to the flight and keeps it in a map under a growing number. The window is the
 * flight's parent, while the map is how the manager finds it again: landing takes the entry out
 * and deletes the widget later, clearing deletes it at once.
 */
#include "core_module/src/ui/animation/fly_animation_manager.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace core_module {

namespace detail {

QEasingCurve FlyingPicture::easeIn() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(1, 1), QPointF(1, 1));
    return curve;
}

FlyingPicture::FlyingPicture(QRectF startRect, QRectF endRect, QPixmap picture, std::function<void()> onEnd,
                             QWidget* overlay)
    : QWidget(overlay),
      startRect_(startRect),
      endRect_(endRect),
      picture_(std::move(picture)),
      onEnd_(std::move(onEnd)),
      controller_(new QVariantAnimation(this)) {
    // Clicks reach what lies under the picture while it flies.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    controller_->setDuration(kDurationMs);
    controller_->setStartValue(0.0);
    controller_->setEndValue(1.0);
    controller_->setEasingCurve(easeIn());
    connect(controller_, &QVariantAnimation::valueChanged, this, [this] { tick(); });
    // only a flight that ran to its end reports it; stopping early says nothing
    connect(controller_, &QVariantAnimation::finished, this, [this] {
        if (controller_->currentTime() >= controller_->duration() && onEnd_) onEnd_();
    });
    setGeometry(startRect_.toAlignedRect());
    show();
    raise();
    controller_->start();
}

QRectF FlyingPicture::rectAt(qreal t) const {
    // The left edge heads for the target's horizontal centre, the top edge for its top. The last
    // term of y is 0 at both ends and 100 at t = 0.5. From a 100 x 100 box at (0, 500) to a 40 x
    // 40 box at (300, 20), t = 0.5 gives x = 160, y = 500 - 240 - 100 = 160 and a size of 60 x 60.
    const qreal x = startRect_.left() + (endRect_.center().x() - startRect_.left()) * t;
    const qreal y = startRect_.top() + (endRect_.top() - startRect_.top()) * t - 400 * t * (1 - t);
    const qreal scale = 1.0 + (0.2 - 1.0) * t;
    return QRectF(x, y, startRect_.width() * scale, startRect_.height() * scale);
}

void FlyingPicture::tick() {
    t_ = controller_->currentValue().toReal();
    setGeometry(rectAt(t_).toAlignedRect());
    update();
}

void FlyingPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    const qreal r = radiusAt(t_);
    clip.addRoundedRect(QRectF(rect()), r, r);
    p.setClipPath(clip);
    p.drawPixmap(rect(), picture_);
}

}  // namespace detail

std::optional<int> FlyAnimationManager::fly(QWidget* context, const QPixmap& picture, QWidget* source,
                                            QWidget* target) {
    if (!context || !source || !target) return std::nullopt;
    QWidget* overlay = context->window();
    // a box hidden in the window, or in another window, has no place to fly from or to
    if (source->window() != overlay || target->window() != overlay) return std::nullopt;
    if (!source->isVisibleTo(overlay) || !target->isVisibleTo(overlay)) return std::nullopt;
    const QRectF start(source->mapTo(overlay, QPoint(0, 0)), source->size());
    const QRectF end(target->mapTo(overlay, QPoint(0, 0)), target->size());
    const int number = next_++;
    auto* flight = new detail::FlyingPicture(
        start, end, picture,
        [this, number] {
            // Called from a signal of the picture's own animation, so the deletion waits for the
            // event loop.
            if (auto* entry = entries_.take(number)) entry->deleteLater();
        },
        overlay);
    entries_.insert(number, flight);
    return number;
}

void FlyAnimationManager::clear() {
    const auto flights = entries_.values();
    entries_.clear();
    for (auto* flight : flights) delete flight;
}

}  // namespace core_module
