#include "zq_extensions_kit/src/function_ext.h"

#include <QTimer>

namespace zq_extensions_kit {

namespace {

class QtDebounceTimer : public DebounceTimer {
public:
    QtDebounceTimer(std::chrono::milliseconds timeout, std::function<void()> fire) : timer_(new QTimer) {
        timer_->setSingleShot(true);
        QObject::connect(timer_, &QTimer::timeout, std::move(fire));
        timer_->start(timeout);
    }
    // may be dropped from inside its own timeout: the QTimer goes once that has returned
    ~QtDebounceTimer() override {
        timer_->stop();
        timer_->deleteLater();
    }

private:
    QTimer* timer_;
};

// One debounced callback and its one pending timer.
struct DebounceProxy {
    std::function<void()> callback;
    DebounceOptions options;
    std::unique_ptr<DebounceTimer> pending;
};

void debounceCall(const std::shared_ptr<DebounceProxy>& proxy) {
    std::weak_ptr<DebounceProxy> weak = proxy;
    // the old timer is cancelled before the new one starts
    proxy->pending.reset();
    proxy->pending = proxy->options.timers(proxy->options.timeout, [weak] {
        const auto self = weak.lock();
        if (!self) return;
        // idle again before the callback runs, so the callback may debounce anew
        auto done = std::move(self->pending);
        self->callback();
    });
}

}  // namespace

std::unique_ptr<DebounceTimer> qtDebounceTimer(std::chrono::milliseconds timeout,
                                               std::function<void()> fire) {
    return std::make_unique<QtDebounceTimer>(timeout, std::move(fire));
}

std::function<void()> debounce(std::function<void()> callback, DebounceOptions options) {
    if (!options.timers) options.timers = qtDebounceTimer;
    auto proxy =
        std::make_shared<DebounceProxy>(DebounceProxy{std::move(callback), std::move(options), nullptr});
    return [proxy] { debounceCall(proxy); };
}

}  // namespace zq_extensions_kit
