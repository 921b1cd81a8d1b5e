/*
 * Watches the viewport of a scroll area through an event filter and turns drags and sideways wheel
 * movement into steps of its horizontal scrollbar. Presses and moves are only observed and still
 * reach the content, while a mainly sideways wheel event is consumed here. Both kinds end in
 * scrollBy().
 */
#include "core_module/src/ui/scrollbar/horizontal_gesture_scroll_wrap.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace core_module {

HorizontalGestureScrollWrap::HorizontalGestureScrollWrap(QAbstractScrollArea* child, QWidget* parent)
    : QWidget(parent), child_(child) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(child_);
    child_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A scroll area gets its mouse and wheel events on the viewport, so the filter sits there and
    // not on the area.
    child_->viewport()->installEventFilter(this);
}

void HorizontalGestureScrollWrap::scrollBy(qreal delta) {
    auto* bar = child_->horizontalScrollBar();
    if (!bar || bar->maximum() <= bar->minimum()) return;
    // With a value of 95 and a maximum of 100, a delta of 12.6 rounds to 13 and the sum of 108 is
    // held at 100.
    bar->setValue(std::clamp(bar->value() + int(std::lround(delta)), bar->minimum(), bar->maximum()));
}

bool HorizontalGestureScrollWrap::eventFilter(QObject* watched, QEvent* event) {
    if (watched != child_->viewport()) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            lastPosition_ = static_cast<QMouseEvent*>(event)->position();
            break;
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            // A move without a button is mere hovering. With a button down but no stored position,
            // the first move only stores one.
            if (e->buttons() == Qt::NoButton) break;
            if (lastPosition_)
                scrollBy(-(e->position().x() - lastPosition_->x()));  // the content follows the pointer
            lastPosition_ = e->position();
            break;
        }
        case QEvent::MouseButtonRelease:
            lastPosition_.reset();
            break;
        case QEvent::Wheel: {
            auto* e = static_cast<QWheelEvent*>(event);
            // Qt counts a wheel turned right as negative; the strip scrolls right for it
            const QPointF d = e->pixelDelta().isNull() ? QPointF(e->angleDelta()) : QPointF(e->pixelDelta());
            // A movement of (30, 4) scrolls the strip by -30; (4, 30) or an even diagonal goes on
            // to the scroll area.
            if (std::abs(d.x()) > std::abs(d.y())) {
                scrollBy(-d.x());
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace core_module
