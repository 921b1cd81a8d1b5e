/*
 * A check box and a switch that report taps but do not change their own value: press() passes the
 * opposite of the current value to the callback, for mouse taps and assistive technology alike.
 * The check box picks its image at construction, so showing another value takes a new widget. The
 * switch can be given a value through setValue, which starts an animation whose steps repaint it.
 */
#include "core_module/src/ui/widget/pavu_toggles.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/asset_image.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace core_module {

namespace {

const QSize kTogglesSwitchTrack(34, 20);

}  // namespace

PavuCheckbox::PavuCheckbox(bool value, std::function<void(bool)> onChanged, QMargins padding, QWidget* parent)
    : QWidget(parent), value_(value), onChanged_(std::move(onChanged)) {
    auto* area = new zu_devora_zar::SingleGestureDetector;
    area->setThrottle(false);
    auto* box = new QWidget;
    auto* inner = new QHBoxLayout(box);
    inner->setContentsMargins(padding);
    inner->addWidget(value_ ? new AssetImage(QStringLiteral("images/checkbox_select.svg"), {20, 20},
                                             R::colorThemeExtension().colors->theme, true)
                            : new AssetImage(QStringLiteral("images/checkbox_normal.svg"), {20, 20}));
    area->setChild(box);
    area->setOnTap([this] { press(); });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PavuCheckbox::press() {
    // value_ is left alone, so two taps on an unchecked box before its owner rebuilds it both ask
    // for true. Without a callback a tap does nothing.
    if (onChanged_) onChanged_(!value_);
}

PavuSwitch::PavuSwitch(bool value, std::function<void(bool)> onChanged, QWidget* parent)
    : QWidget(parent), value_(value), onChanged_(std::move(onChanged)), slide_(new QVariantAnimation(this)) {
    // the track is drawn at its size in the middle of a finger's square, which takes the taps
    setFixedSize(kMinTouchTarget, kMinTouchTarget);
    setCursor(Qt::PointingHandCursor);
    slide_->setDuration(kAnimationMs);
    // Start and end are equal and the animation is not started, so a new switch appears at rest in
    // its final position.
    slide_->setStartValue(value_ ? 1.0 : 0.0);
    slide_->setEndValue(value_ ? 1.0 : 0.0);
    connect(slide_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void PavuSwitch::setValue(bool value) {
    // An owner that sends back the value already shown does not restart a running slide.
    if (value == value_) return;
    value_ = value;
    // The position is read before stop(), as afterwards the state is no longer Running. Turned off
    // at 0.6 on its way to on, the knob slides from 0.6 to 0; from rest it starts at the end
    // opposite the new value.
    const QVariant from =
        slide_->state() == QAbstractAnimation::Running ? slide_->currentValue() : QVariant(value ? 0.0 : 1.0);
    slide_->stop();
    slide_->setStartValue(from);
    slide_->setEndValue(value ? 1.0 : 0.0);
    slide_->start();
}

void PavuSwitch::paintEvent(QPaintEvent*) {
    // At rest value_ decides the position and the animation's last value is not consulted.
    const qreal t = slide_->state() == QAbstractAnimation::Running ? slide_->currentValue().toReal()
                                                                   : (value_ ? 1.0 : 0.0);
    const QColor off = R::color().moduleGray;
    const QColor on = R::colorThemeExtension().colors->theme;
    // Each channel is blended linearly: red 0.6 when off and 0.2 when on gives 0.4 halfway.
    const QColor track = QColor::fromRgbF(off.redF() + (on.redF() - off.redF()) * t,
                                          off.greenF() + (on.greenF() - off.greenF()) * t,
                                          off.blueF() + (on.blueF() - off.blueF()) * t);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF trackRect(QPointF(0, 0), QSizeF(kTogglesSwitchTrack));
    trackRect.moveCenter(QRectF(rect()).center());
    QPainterPath path;
    path.addRoundedRect(trackRect, R::radius().radius20, R::radius().radius20);
    p.fillPath(path, track);
    // inner padding 2, knob 16 across: its left edge runs from 2 to 16
    const QRectF knob(trackRect.left() + 2 + 14 * t, trackRect.top() + 2, 16, 16);
    p.setPen(Qt::NoPen);
    p.setBrush(R::color().backgroundWhite);
    p.drawEllipse(knob);
}

void PavuSwitch::mousePressEvent(QMouseEvent* event) {
    // Pressing another button while the left one is held clears the flag, so the left release that
    // follows is not a tap.
    pressed_ = event->button() == Qt::LeftButton;
}

void PavuSwitch::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressed_ || event->button() != Qt::LeftButton) return;
    pressed_ = false;
    // Letting go outside the widget cancels the tap; inside, the whole square counts and not just
    // the track.
    if (rect().contains(event->position().toPoint())) press();
}

void PavuSwitch::press() {
    // The knob does not move on the tap itself, only once the owner calls setValue.
    if (onChanged_) onChanged_(!value_);
}

}  // namespace core_module
