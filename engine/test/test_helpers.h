#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <functional>

namespace engine_test {

// Runs the event loop until `done` holds or five seconds pass.
inline bool waitUntil(const std::function<bool()>& done) {
    QDeadlineTimer deadline(5000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Lets every event already queued run.
inline void drainEvents() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

}  // namespace engine_test
