#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace zu_devora_zar {

namespace {
std::chrono::milliseconds steadyNow() {
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return std::chrono::milliseconds(timer.elapsed());
}
}  // namespace

SingleGestureDetector::SingleGestureDetector(QWidget* parent) : QWidget(parent), clock_(steadyNow) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void SingleGestureDetector::setChild(QWidget* child) {
    if (child_ == child) return;
    delete child_;
    child_ = child;
    if (child_) layout()->addWidget(child_);
}

void SingleGestureDetector::setOnTap(std::function<void()> onTap) {
    onTap_ = std::move(onTap);
    // a list's owner hands every card its callback again on each change: the same look costs nothing
    const Qt::CursorShape shape = onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor;
    if (!testAttribute(Qt::WA_SetCursor) || cursor().shape() != shape) setCursor(shape);
    setFocusPolicy(onTap_ ? Qt::TabFocus : Qt::NoFocus);
}

bool SingleGestureDetector::tap() {
    if (throttle_) {
        const auto now = clock_();
        // the bound counts as too early; dropped taps leave the last accepted time alone
        if (lastTapTime_ && now - *lastTapTime_ <= interval_) return false;
        lastTapTime_ = now;
    }
    if (onTap_) onTap_();
    return true;
}

void SingleGestureDetector::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    pressed_ = true;
    event->accept();
}

void SingleGestureDetector::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return QWidget::mouseReleaseEvent(event);
    pressed_ = false;
    event->accept();
    if (rect().contains(event->position().toPoint())) tap();
}

void SingleGestureDetector::keyPressEvent(QKeyEvent* event) {
    const bool activates =
        event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!activates || !plain || !onTap_) return QWidget::keyPressEvent(event);
    event->accept();
    if (!event->isAutoRepeat()) tap();
}

// A press the area was hidden under ends there: shown again (a list's cell given to another line), a
// release is no tap.
void SingleGestureDetector::hideEvent(QHideEvent* event) {
    pressed_ = false;
    QWidget::hideEvent(event);
}

}  // namespace zu_devora_zar
