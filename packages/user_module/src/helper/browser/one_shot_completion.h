#pragma once

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QObject>

#include <chrono>
#include <optional>

namespace user_module {

// Tells the waiting side that a OneShotCompletion holds its outcome.
class CompletionSignal : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void completed();
};

// A result holder that takes the first outcome and ignores later ones. The waiting side resumes
// from the event loop, never inside complete(): the completer (a listener's handler) may go on
// using what the waiting side would free.
template <class T>
class OneShotCompletion {
public:
    bool isCompleted() const { return value_.has_value(); }
    const std::optional<T>& value() const { return value_; }

    // False when an outcome was taken before.
    bool complete(T value) {
        if (value_) return false;
        value_ = std::move(value);
        QMetaObject::invokeMethod(
            &signal_, [signal = &signal_] { Q_EMIT signal->completed(); }, Qt::QueuedConnection);
        return true;
    }

    // The outcome, or none when `timeout` passed first (a negative one waits for ever). The
    // holder must outlive the wait.
    QCoro::Task<std::optional<T>> wait(std::chrono::milliseconds timeout) {
        if (!value_) co_await qCoro(&signal_, &CompletionSignal::completed, timeout);
        co_return value_;
    }

    // The object to bind timers of the completer to: they end with the holder.
    QObject* context() { return &signal_; }

private:
    std::optional<T> value_;
    CompletionSignal signal_;
};

}  // namespace user_module
