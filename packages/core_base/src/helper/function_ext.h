#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace core_module {

inline constexpr int64_t kThrottleWindowMs = 1500;

namespace detail {
int64_t throttleNowMs();
}

// The clock throttled callbacks read, in milliseconds; tests set their own, null restores the
// monotonic clock.
void setThrottleClock(std::function<int64_t()> nowMs);

// Wraps a callback so that it runs at once unless this same wrapper ran it less than 1500 ms
// earlier; such calls are dropped. The window counts from the call that ran.
//   auto submit = throttle<QString>([this](QString code) { bloc->add(ScanEvent{code}); });
template <class... Args>
std::function<void(Args...)> throttle(std::function<void(Args...)> callback) {
    auto lastRun = std::make_shared<std::optional<int64_t>>();
    return [callback = std::move(callback), lastRun](Args... args) {
        const int64_t now = detail::throttleNowMs();
        if (*lastRun && now - **lastRun < kThrottleWindowMs) return;
        *lastRun = now;
        callback(std::forward<Args>(args)...);
    };
}

}  // namespace core_module
