#include "core_module/src/ui/button/touch_target.h"

#include <QEvent>

#include <algorithm>

namespace core_module {

TouchTargetSlot::TouchTargetSlot(QWidget* control, int minimum, QWidget* parent)
    : QWidget(parent), control_(control), minimum_(minimum) {
    // the size it is drawn at: the one it was fixed to, else the one it asks for
    const bool fixed = control->minimumSize() == control->maximumSize();
    setFixedSize(fixed ? control->minimumSize() : control->sizeHint());
    control->setMinimumSize(0, 0);
    control->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    adopt();
}

TouchTargetSlot::~TouchTargetSlot() {
    delete control_.data();
}

bool TouchTargetSlot::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (!control_) return handled;
    switch (event->type()) {
        case QEvent::ParentChange:
            adopt();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            place();
            break;
        case QEvent::Show:
            place();
            control_->show();
            break;
        case QEvent::Hide:
            control_->hide();
            break;
        default:
            break;
    }
    return handled;
}

// The control lives beside the slot, drawn over its neighbours.
void TouchTargetSlot::adopt() {
    QWidget* owner = parentWidget();
    if (!owner || control_->parentWidget() == owner) return;
    control_->setParent(owner);
    place();
    if (isVisible()) control_->show();
}

void TouchTargetSlot::place() {
    QWidget* owner = parentWidget();
    if (!owner) return;
    const QSize size(std::max(width(), minimum_), std::max(height(), minimum_));
    QRect target(QPoint(0, 0), size);
    target.moveCenter(geometry().center());
    // inside the parent where it fits: a part outside would take no taps
    const QRect room = owner->rect();
    if (target.width() <= room.width())
        target.moveLeft(std::clamp(target.left(), room.left(), room.right() - target.width() + 1));
    if (target.height() <= room.height())
        target.moveTop(std::clamp(target.top(), room.top(), room.bottom() - target.height() + 1));
    control_->setGeometry(target);
    control_->raise();
}

}  // namespace core_module
