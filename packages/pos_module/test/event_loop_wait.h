#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>

#include <functional>
#include <memory>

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

// Runs the event loop until a call queued behind everything already posted to this thread has run:
// the stream deliveries and EventHub events posted so far have reached their listeners (not what
// those listeners post in turn). False when that takes longer than ms.
inline bool spinPastQueued(int ms = 10000) {
    QObject receiver;
    auto ran = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
        &receiver, [ran] { *ran = true; }, Qt::QueuedConnection);
    return spinUntil([&] { return *ran; }, ms);
}

// Runs the event loop for ms.
inline void spinFor(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace pos_module::testing
