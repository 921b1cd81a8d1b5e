#pragma once

#include "tests/support/event_wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMetaObject>
#include <QObject>

#include <functional>
#include <memory>

// Waiting in a test while the event loop runs: queued calls, network replies and the sync thread's
// answers arrive only while it turns.
namespace pos_module::testing {

using pavu_test::spinUntil;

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

// Runs markers one after another until one comes out with no other queued call delivered since
// the one before: work that queues further work (a queued start adding events whose states are
// delivered later) is through, however many steps it takes. Timers and other threads are not
// waited for.
inline bool spinUntilQueueDrained(int ms = 10000) {
    class QueuedCallCounter : public QObject {
    public:
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::MetaCall) ++calls;
            return false;
        }
        int calls = 0;
    };
    QueuedCallCounter counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    QElapsedTimer timer;
    timer.start();
    bool drained = false;
    while (!drained && timer.elapsed() <= ms) {
        counter.calls = 0;
        if (!spinPastQueued(ms)) break;
        drained = counter.calls <= 1;  // the marker alone
    }
    QCoreApplication::instance()->removeEventFilter(&counter);
    return drained;
}

}  // namespace pos_module::testing
