/*
 * Counts left-button releases inside the widget and runs the action when enough follow each other
 * quickly, with time read from a replaceable clock.
 */
#include "core_module/src/ui/gesture/continuous_tap_gesture_detector.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace core_module {

ContinuousTapGestureDetector::ContinuousTapGestureDetector(QWidget* child, std::function<void()> action,
                                                           QWidget* parent)
    : QWidget(parent), child_(child), action_(std::move(action)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child_) layout->addWidget(child_);
    clock_ = [] { return QDateTime::currentMSecsSinceEpoch(); };
}

void ContinuousTapGestureDetector::tap() {
    const int64_t now = clock_();
    // A zero lastTapMs_ means no series is running. Taps at 1000, 1300 and 1700 ms give counts 1,
    // 2 and 1 again, as the last pause is 400 ms.
    if (lastTapMs_ > 0 && now - lastTapMs_ > kLongestPauseMs) {
        lastTapMs_ = now;
        count_ = 1;
        return;
    }
    lastTapMs_ = now;
    if (++count_ < kRequiredTaps) return;
    // Reset before the action runs, so a tap made from within it starts a new series.
    count_ = 0;
    lastTapMs_ = 0;
    if (action_) action_();
}

void ContinuousTapGestureDetector::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
    QWidget::mouseReleaseEvent(event);
}

}  // namespace core_module
