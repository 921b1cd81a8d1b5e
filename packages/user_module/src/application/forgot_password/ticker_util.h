#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace user_module {

// Periodic wake-ups; the application uses a Qt timer, tests a clock they move by hand.
class TickerClock {
public:
    virtual ~TickerClock() = default;
    // Calls onTick every intervalMs until the returned action runs.
    virtual std::function<void()> every(int intervalMs, std::function<void()> onTick) = 0;
};

// Over a QTimer on the calling thread.
class QtTickerClock : public TickerClock {
public:
    std::function<void()> every(int intervalMs, std::function<void()> onTick) override;
};

// A running countdown; cancelling twice does nothing.
class TickerSubscription {
public:
    TickerSubscription() = default;
    explicit TickerSubscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    TickerSubscription(TickerSubscription&& other) noexcept
        : cancel_(std::exchange(other.cancel_, nullptr)) {}
    TickerSubscription& operator=(TickerSubscription&& other) noexcept;
    TickerSubscription(const TickerSubscription&) = delete;
    TickerSubscription& operator=(const TickerSubscription&) = delete;
    ~TickerSubscription() { cancel(); }

    bool isActive() const { return static_cast<bool>(cancel_); }
    void cancel();

private:
    std::function<void()> cancel_;
};

class TickerUtil {
public:
    explicit TickerUtil(std::shared_ptr<TickerClock> clock = std::make_shared<QtTickerClock>())
        : clock_(std::move(clock)) {}

    // 59 one second after the start, then one less every second (past 0 too); never ends by itself.
    TickerSubscription tick(std::function<void(int64_t)> onValue) const;

private:
    std::shared_ptr<TickerClock> clock_;
};

}  // namespace user_module
