#pragma once

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>

namespace pos_module {

// The polling's time: a monotonic clock (a wall-clock change must not stretch or end the window)
// and the wait between reads. Tests put a clock of their own in.
struct OnlinePaymentClock {
    using TimePoint = std::chrono::steady_clock::time_point;

    std::function<TimePoint()> now;
    std::function<QCoro::Task<>(std::chrono::milliseconds)> wait;

    // The steady clock and a Qt timer; also what empty members stand for.
    static OnlinePaymentClock system();
};

// Reads go on while at most this much has passed since the dialog opened, the create included.
inline constexpr std::chrono::microseconds kOnlinePaymentWindow = std::chrono::seconds(120);
inline constexpr std::chrono::milliseconds kOnlinePaymentPollInterval = std::chrono::seconds(3);

inline bool onlinePaymentMayPollAgain(std::chrono::microseconds elapsed) {
    return elapsed <= kOnlinePaymentWindow;
}

}  // namespace pos_module
