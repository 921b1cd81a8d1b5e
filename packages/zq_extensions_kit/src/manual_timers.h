#pragma once

#include "zq_extensions_kit/src/function_ext.h"

#include <cstdint>
#include <map>

namespace zq_extensions_kit {

// A clock moved by hand, for tests of debounced code: its one-shot timers fire, in time order,
// when advance() passes their time.
class ManualTimers {
public:
    ManualTimers() = default;
    ManualTimers(const ManualTimers&) = delete;
    ManualTimers& operator=(const ManualTimers&) = delete;
    ~ManualTimers();

    DebounceTimerFactory factory();
    void advance(int64_t ms);

    int64_t nowMs() const { return now_; }
    std::size_t pending() const { return timers_.size(); }

private:
    struct Timer {
        int64_t at;
        std::function<void()> fire;
    };
    class Handle;

    int64_t now_ = 0;
    int nextId_ = 0;
    std::map<int, Timer> timers_;
    std::shared_ptr<ManualTimers*> self_ = std::make_shared<ManualTimers*>(this);
};

}  // namespace zq_extensions_kit
