/*
 * Paints the shared button box and sends pointer taps and keys through one gesture detector, which
 * fills the widget and holds the content row. The handler set by setTapAction() asks
 * isActionable() at the time of the tap. growTapArea() enlarges the widget by a ring that
 * paintEvent() and padding() leave out.
 */
#include "core_module/src/ui/button/button_box.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace core_module::detail {

ButtonBox::ButtonBox(QColor color, std::optional<BoxBorder> border, qreal radius,
                     std::optional<QMargins> padding, std::optional<int> width, std::optional<int> height,
                     bool throttle, QWidget* parent)
    : QWidget(parent),
      detector_(new zu_devora_zar::SingleGestureDetector),
      content_(new QWidget),
      row_(new QHBoxLayout(content_)),
      color_(color),
      border_(border),
      radius_(radius) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(detector_);
    detector_->setThrottle(throttle);
    detector_->setChild(content_);
    row_->setContentsMargins(padding.value_or(QMargins()));
    row_->setSpacing(8);
    row_->setAlignment(Qt::AlignCenter);
    if (width) setFixedWidth(*width);
    if (height) setFixedHeight(*height);
}

void ButtonBox::setTapAction(std::function<void()> onTap) {
    onTap_ = std::move(onTap);
    detector_->setOnTap([this] {
        if (isActionable()) onTap_();
    });
    // The cursor is decided once, here. In a subclass constructor's body the virtual call reaches
    // that subclass's isActionable(); from this class's constructor it would not.
    if (!isActionable()) detector_->setCursor(Qt::ArrowCursor);
    // the button is the Tab stop a reader names; its tap area is only its surface
    detector_->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(onTap_ ? Qt::TabFocus : Qt::NoFocus);
}

void ButtonBox::keyPressEvent(QKeyEvent* event) {
    const bool activates =
        event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    // Enter on the keypad carries KeypadModifier, so that one is tolerated; other modifiers leave
    // the key to the base class.
    if (!activates || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QWidget::keyPressEvent(event);
    event->accept();
    // A held key taps once; its repeats are accepted above but do nothing.
    if (!event->isAutoRepeat()) detector_->tap();
}

QMargins ButtonBox::padding() const {
    return row_->contentsMargins() - tapRing_;
}

void ButtonBox::growTapArea(QSize drawn, int minimum) {
    const int dx = std::max(0, minimum - drawn.width()), dy = std::max(0, minimum - drawn.height());
    // Read before the ring changes, so a second call replaces the old ring instead of adding to
    // it.
    const QMargins padding = this->padding();
    // A box drawn 24 by 32 with a minimum of 40 gets 8 left and right and 4 above and below. An
    // odd remainder goes to the right or bottom: 5 splits into 2 and 3.
    tapRing_ = QMargins(dx / 2, dy / 2, dx - dx / 2, dy - dy / 2);
    row_->setContentsMargins(padding + tapRing_);
    setFixedSize(drawn.grownBy(tapRing_));
}

void ButtonBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so moving in by half its width keeps the whole border inside
    // the box.
    const qreal inset = border_ ? border_->width / 2 : 0;
    const QRectF box = QRectF(rect().marginsRemoved(tapRing_)).adjusted(inset, inset, -inset, -inset);
    QPainterPath path;
    path.addRoundedRect(box, radius_, radius_);
    if (color_.alpha() > 0) p.fillPath(path, color_);
    if (border_ && border_->width > 0) {
        p.setPen(QPen(border_->color, border_->width));
        p.drawPath(path);
    }
}

}  // namespace core_module::detail
