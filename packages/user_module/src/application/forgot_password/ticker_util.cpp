#include "user_module/src/application/forgot_password/ticker_util.h"

#include <QPointer>
#include <QTimer>

#include <utility>

namespace user_module {

std::function<void()> QtTickerClock::every(int intervalMs, std::function<void()> onTick) {
    QPointer<QTimer> timer = new QTimer;
    timer->setInterval(intervalMs);
    QObject::connect(timer, &QTimer::timeout, timer, std::move(onTick));
    timer->start();
    return [timer] {
        if (!timer) return;
        timer->stop();
        timer->deleteLater();
    };
}

TickerSubscription& TickerSubscription::operator=(TickerSubscription&& other) noexcept {
    if (this != &other) {
        cancel();
        cancel_ = std::exchange(other.cancel_, nullptr);
    }
    return *this;
}

void TickerSubscription::cancel() {
    if (auto action = std::exchange(cancel_, nullptr)) action();
}

TickerSubscription TickerUtil::tick(std::function<void(int64_t)> onValue) const {
    auto next = std::make_shared<int64_t>(59);
    return TickerSubscription(
        clock_->every(1000, [next, onValue = std::move(onValue)] { onValue((*next)--); }));
}

}  // namespace user_module
