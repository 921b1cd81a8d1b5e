#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace zq_extensions_kit {

inline constexpr std::chrono::milliseconds kDefaultDebounceTimeout{500};

// A pending one-shot timer; destroying it cancels it.
class DebounceTimer {
public:
    virtual ~DebounceTimer() = default;
};

// Starts a one-shot timer that calls `fire` after `timeout`.
using DebounceTimerFactory = std::function<std::unique_ptr<DebounceTimer>(std::chrono::milliseconds timeout,
                                                                          std::function<void()> fire)>;

// A one-shot Qt timer on the calling thread's event loop.
std::unique_ptr<DebounceTimer> qtDebounceTimer(std::chrono::milliseconds timeout, std::function<void()> fire);

struct DebounceOptions {
    std::chrono::milliseconds timeout = kDefaultDebounceTimeout;
    DebounceTimerFactory timers;  // default: Qt timers; tests pass a clock moved by hand
};

// Wraps a callback so that a burst of calls runs it once, `timeout` after the last call of the
// burst; every call restarts the wait. Each wrapper owns its own timer, so two wrappers over the
// same callback never cancel each other. When the last copy of the wrapper goes, a pending run
// goes with it: the callback usually points into the object that owns the wrapper.
//   onSearchDebounce_ = debounce([this] { search(); });
std::function<void()> debounce(std::function<void()> callback, DebounceOptions options = {});

}  // namespace zq_extensions_kit
