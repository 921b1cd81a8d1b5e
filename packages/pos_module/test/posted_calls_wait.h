#pragma once

#include "pos_module/test/event_loop_wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMetaObject>
#include <QObject>

// Proof that something already on its way has arrived: stream deliveries, EventHub events and
// queued calls are posted to the thread's queue, which hands them out in order.
namespace pos_module::testing {

// Runs the event loop until every call posted to this thread before this one has been delivered:
// a marker posted now comes out behind them. Afterwards a state emitted or an event fired before
// the call has reached its listeners, so a count that did not move will not move from them.
inline bool spinPastPosted(int ms = 10000) {
    bool reached = false;
    QObject marker;
    QMetaObject::invokeMethod(
        &marker, [&reached] { reached = true; }, Qt::QueuedConnection);
    return spinUntil([&reached] { return reached; }, ms);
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
        if (!spinPastPosted(ms)) break;
        drained = counter.calls <= 1;  // the marker alone
    }
    QCoreApplication::instance()->removeEventFilter(&counter);
    return drained;
}

}  // namespace pos_module::testing
