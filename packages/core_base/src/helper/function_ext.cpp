/*
 * Gives throttled callbacks their time in milliseconds, from one process-wide clock that can be
 * replaced.
 */
#include "core_base/src/helper/function_ext.h"

#include <chrono>

namespace core_module {

namespace {
// Built on first use, so static initialisers elsewhere can already call it.
std::function<int64_t()>& clockOverride() {
    static std::function<int64_t()> clock;
    return clock;
}
}  // namespace

void setThrottleClock(std::function<int64_t()> nowMs) {
    clockOverride() = std::move(nowMs);
}

int64_t detail::throttleNowMs() {
    if (const auto& clock = clockOverride()) return clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace core_module
