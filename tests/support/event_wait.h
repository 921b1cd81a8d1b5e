#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMetaObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <type_traits>

// Waiting in a test while the event loop runs. A test waits for what it needs, never for a time:
// a busy machine only makes the wait longer.
namespace pavu_test {

// Sleeps until the next event or sliceMs, then handles what has come and what that posts in turn
// (up to 5 ms): a waiting test leaves the cores to the work it waits for (the server, another
// thread, other tests) instead of polling an empty queue. The slice bounds how late a change made
// without an event is seen.
inline void awaitEvents(int sliceMs = 2) {
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(sliceMs);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// What a wait asks again and again: any callable answering bool, used where it stands for the length
// of the call that takes it. One small call per condition instead of a std::function's machinery (a
// test program holds thousands of conditions).
class Condition {
public:
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Condition>)
        Condition(F&& condition)  // implicit: a lambda converts, as to std::function
        : callable_(const_cast<void*>(static_cast<const void*>(std::addressof(condition)))),
          ask_([](void* callable) -> bool {
              return (*static_cast<std::remove_reference_t<F>*>(callable))();
          }) {}

    bool operator()() const { return ask_(callable_); }

private:
    void* callable_;
    bool (*ask_)(void*);
};

// Runs the event loop until the condition holds; false when it still fails after ms (a fault).
inline bool spinUntil(Condition condition, int ms = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms) return false;
        awaitEvents();
    }
    return true;
}

// Runs the event loop until everything posted to this thread before the call has been handled (a
// marker posted now comes after it): stream deliveries, queued calls, deferred steps. What these
// would have done has happened by the return; what they post in turn may still wait.
inline void drainPostedEvents() {
    bool reached = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&reached] { reached = true; }, Qt::QueuedConnection);
    while (!reached) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Runs the event loop until a turn delivers nothing here but timer ticks and its own marker: a
// chain of queued steps of this thread (a dialog's answer, the state it leads to, the view that
// shows it) has run to its end. Work of other threads or behind a timer is not waited for.
inline void drainUntilQuiet() {
    class DeliveryCounter : public QObject {
    public:
        int delivered = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() != QEvent::Timer) ++delivered;
            return false;
        }
    } counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    for (int turn = 0; turn < 1000; ++turn) {
        const int before = counter.delivered;
        drainPostedEvents();
        if (counter.delivered - before <= 1) break;  // the marker alone
    }
    QCoreApplication::instance()->removeEventFilter(&counter);
}

}  // namespace pavu_test
