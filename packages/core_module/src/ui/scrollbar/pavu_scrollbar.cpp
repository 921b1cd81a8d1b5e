/*
 * Computes the geometry of a thin thumb and runs its fading, thickening and dragging.
 * pavuScrollThumb() is plain arithmetic in viewport units; thumb() scales its result to the bar's
 * real length, and painting and hit testing use that. Value changes and the pointer entering fade
 * the thumb in, and a single-shot timer fades it out. A press turns into a drag only when the
 * press timer fires and sets dragPosition_; that field marks the held state and blocks the
 * fade-out timer.
 */
#include "core_module/src/ui/scrollbar/pavu_scrollbar.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>

namespace core_module {

// Example without insets: a viewport of 400, a range of 0 to 1200 and an offset of 300 give a
// track of 394 and a visible share of 400 / 1600 = 0.25. The length is 98.5, and the start is 3 +
// 0.25 * (394 - 98.5) = 76.875.
PavuScrollThumb pavuScrollThumb(const PavuScrollMetrics& m, bool reversed, qreal insetStart, qreal insetEnd) {
    const qreal margin = PavuScrollbar::kMargin;
    const qreal insets = insetStart + insetEnd;
    const qreal track = std::max<qreal>(0, m.viewport - 2 * margin - insets);
    const qreal inside = m.extentInside < 0 ? m.viewport : m.extentInside;
    const qreal range = std::max<qreal>(0, m.maxExtent - m.minExtent);
    const qreal content = range + m.viewport;
    const qreal visible =
        content - insets > 0 ? std::clamp((inside - insets) / (content - insets), 0.0, 1.0) : 1.0;
    // The floor of 8 is itself capped by the track, so a very short bar never gets a thumb longer
    // than its track.
    qreal length = std::max(track * visible, std::min<qreal>(track, 8));
    const qreal before = m.offset - m.minExtent, after = m.maxExtent - m.offset;
    const qreal least = std::min<qreal>(36, track);
    if (before > 0 && after > 0) {
        length = std::clamp(length, least, track);
    } else {
        // At an end the minimum shrinks with the overscroll: 360 inside a viewport of 400 gives
        // 0.1, so 36 becomes 18. From 0.2 on it is 0 and just the floor of 8 above remains.
        // Metrics without extentInside give 0 here and keep the full minimum.
        const qreal o = m.viewport > 0 ? std::clamp(1 - inside / m.viewport, 0.0, 0.2) : 0;
        length = std::clamp(length, least * (1 - o / 0.2), track);
    }
    qreal fraction = range > 0 ? std::clamp((m.offset - m.minExtent) / range, 0.0, 1.0) : 0;
    if (reversed) fraction = 1 - fraction;
    return {margin + insetStart + fraction * (track - length), length, track};
}

qreal pavuScrollDeltaForThumb(const PavuScrollMetrics& m, qreal thumbDelta) {
    const auto thumb = pavuScrollThumb(m);
    // Only the free part of the track counts as travel: with 295.5 free for a range of 1200,
    // moving the thumb by 10 scrolls about 40.6. A thumb that fills its track scrolls nothing.
    const qreal free = thumb.track - thumb.length;
    return free > 0 ? thumbDelta * (m.maxExtent - m.minExtent) / free : 0;
}

PavuScrollbar::PavuScrollbar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent),
      fade_(new QVariantAnimation(this)),
      thicken_(new QVariantAnimation(this)),
      fadeOutTimer_(new QTimer(this)),
      pressTimer_(new QTimer(this)) {
    fade_->setDuration(250);
    fade_->setStartValue(0.0);
    fade_->setEndValue(1.0);
    fade_->setEasingCurve(QEasingCurve::BezierSpline);
    {
        QEasingCurve curve(QEasingCurve::BezierSpline);
        curve.addCubicBezierSegment({0.4, 0.0}, {0.2, 1.0}, {1.0, 1.0});
        fade_->setEasingCurve(curve);
    }
    thicken_->setDuration(100);
    thicken_->setStartValue(0.0);
    thicken_->setEndValue(1.0);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(thicken_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    fadeOutTimer_->setSingleShot(true);
    fadeOutTimer_->setInterval(kFadeOutDelayMs);
    connect(fadeOutTimer_, &QTimer::timeout, this, [this] {
        fade_->setDirection(QAbstractAnimation::Backward);
        // A fade-in still under way is merely turned round, so the opacity falls from where it is
        // instead of jumping.
        if (fade_->state() != QAbstractAnimation::Running) fade_->start();
    });
    pressTimer_->setSingleShot(true);
    pressTimer_->setInterval(kPressDelayMs);
    connect(pressTimer_, &QTimer::timeout, this, [this] {
        // From here on the press is a drag. dragValue_ starts at the current value and then
        // carries the fractions that the integer value cannot.
        if (!pressPosition_) return;
        fadeOutTimer_->stop();
        fadeIn();
        dragPosition_ = pressPosition_;
        dragValue_ = value();
        thicken_->setDirection(QAbstractAnimation::Forward);
        thicken_->start();
    });
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setMouseTracking(true);
}

PavuScrollbar::~PavuScrollbar() {
    fade_->stop();
    thicken_->stop();
}

qreal PavuScrollbar::opacity() const {
    // Before the first fade the animation stands still at time 0, which counts as invisible.
    return fade_->state() == QAbstractAnimation::Running || fade_->currentTime() > 0
               ? fade_->currentValue().toReal()
               : 0;
}

qreal PavuScrollbar::thickness() const {
    const qreal t = thicken_->currentTime() > 0 ? thicken_->currentValue().toReal() : 0;
    return kThickness + (kHeldThickness - kThickness) * t;
}

QSize PavuScrollbar::sizeHint() const {
    // Room for the held thickness is reserved from the start, 3 + 8 = 11, so growing the thumb
    // needs no new layout.
    const int across = int(kMargin + kHeldThickness);
    return orientation() == Qt::Vertical ? QSize(across, 36) : QSize(36, across);
}

PavuScrollMetrics PavuScrollbar::metrics() const {
    return {qreal(minimum()), qreal(maximum()), qreal(value()), qreal(pageStep())};
}

PavuScrollThumb PavuScrollbar::thumb() const {
    // the track is this bar's own length; pageStep is the viewport the content is seen through
    auto m = metrics();
    const qreal length = orientation() == Qt::Vertical ? height() : width();
    // A page step of 800 on a bar 400 long gives a scale of 0.5, so a start of 100 in viewport
    // units is drawn at 50.
    const qreal scale = m.viewport > 0 ? length / m.viewport : 1;
    auto t = pavuScrollThumb(m, isRightToLeft() && orientation() == Qt::Horizontal);
    return {t.start * scale, t.length * scale, t.track * scale};
}

QRectF PavuScrollbar::thumbRect() const {
    const auto t = thumb();
    const qreal across = thickness();
    if (orientation() == Qt::Vertical) {
        // The thumb hugs the outer edge, which is the left one in a right-to-left layout; as it
        // thickens it grows inwards.
        const qreal x = isRightToLeft() ? kMargin : width() - kMargin - across;
        return {x, t.start, across, t.length};
    }
    return {t.start, height() - kMargin - across, t.length, across};
}

void PavuScrollbar::paintEvent(QPaintEvent*) {
    const qreal alpha = opacity();
    if (alpha <= 0 || maximum() <= minimum()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor color = QColor::fromRgba(0x59000000u);
    color.setAlphaF(color.alphaF() * alpha);
    // The radius stays half the thickness, from 1.5 at 3 to 4 at 8, so the ends remain round while
    // the thumb grows.
    const qreal radius = 1.5 + 2.5 * ((thickness() - kThickness) / (kHeldThickness - kThickness));
    QPainterPath path;
    path.addRoundedRect(thumbRect(), radius, radius);
    p.fillPath(path, color);
}

void PavuScrollbar::fadeIn() {
    if (fade_->direction() == QAbstractAnimation::Forward && fade_->state() == QAbstractAnimation::Running)
        return;
    // Starting a finished forward animation would run it from 0 again and make a visible thumb
    // blink.
    if (fade_->direction() == QAbstractAnimation::Forward && opacity() >= 1) return;
    fade_->setDirection(QAbstractAnimation::Forward);
    if (fade_->state() != QAbstractAnimation::Running) fade_->start();
}

void PavuScrollbar::startFadeOutTimer() {
    // A held thumb must not fade; the release starts the timer instead.
    if (!dragPosition_) fadeOutTimer_->start();
}

void PavuScrollbar::sliderChange(SliderChange change) {
    QScrollBar::sliderChange(change);
    if (change == SliderValueChange && maximum() > minimum()) {
        fadeIn();
        // Each change restarts the delay, so it counts from the last movement.
        fadeOutTimer_->stop();
        startFadeOutTimer();
    }
    update();
}

void PavuScrollbar::enterEvent(QEnterEvent*) {
    if (maximum() <= minimum()) return;  // nothing to show for content that fits
    fadeIn();
    fadeOutTimer_->stop();
}

void PavuScrollbar::leaveEvent(QEvent*) {
    startFadeOutTimer();
}

void PavuScrollbar::mousePressEvent(QMouseEvent* event) {
    // only the visible thumb is taken; the track beside it does nothing
    if (opacity() <= 0 || maximum() <= minimum() ||
        !thumbRect().adjusted(-4, -4, 4, 4).contains(event->position())) {
        // An ignored press goes on to the parent widget. The 4 of slack on each side make the
        // 3-wide thumb easier to hit.
        event->ignore();
        return;
    }
    pressPosition_ = along(event->position());
    pressTimer_->start();
    event->accept();
}

void PavuScrollbar::mouseMoveEvent(QMouseEvent* event) {
    if (!dragPosition_) return;
    const qreal now = along(event->position());
    const qreal length = orientation() == Qt::Vertical ? height() : width();
    auto m = metrics();
    // the thumb's movement in this bar, turned into the viewport's units, then into scroll distance
    const qreal delta =
        (now - *dragPosition_) * (m.viewport > 0 ? m.viewport / std::max<qreal>(1, length) : 1);
    // The sum is kept unrounded: three moves worth 0.4 each add up to 1.2 and scroll by 1, while
    // rounding each one would lose them all.
    dragValue_ =
        std::clamp(dragValue_ + pavuScrollDeltaForThumb(m, delta), qreal(minimum()), qreal(maximum()));
    setValue(int(std::round(dragValue_)));
    dragPosition_ = now;
}

void PavuScrollbar::mouseReleaseEvent(QMouseEvent*) {
    // A release before the delay has passed ends here, without any drag having begun.
    pressTimer_->stop();
    pressPosition_.reset();
    if (!dragPosition_) return;
    // This must come before startFadeOutTimer(), which does nothing while a drag position is set.
    dragPosition_.reset();
    thicken_->setDirection(QAbstractAnimation::Backward);
    thicken_->start();
    startFadeOutTimer();
}

}  // namespace core_module
