#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

// Waiting in a test while the event loop runs: queued calls, network replies and the sync thread's
// answers arrive only while it turns.
namespace pos_module::testing {

// Runs the event loop until the condition holds; false when it still fails after ms.
inline bool spinUntil(const std::function<bool()>& condition, int ms = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Runs the event loop for ms.
inline void spinFor(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace pos_module::testing
