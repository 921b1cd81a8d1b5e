#include "zq_extensions_kit/src/manual_timers.h"

namespace zq_extensions_kit {

// Cancels its timer; harmless once the clock is gone.
class ManualTimers::Handle : public DebounceTimer {
public:
    Handle(std::weak_ptr<ManualTimers*> clock, int id) : clock_(std::move(clock)), id_(id) {}
    ~Handle() override {
        if (const auto clock = clock_.lock(); clock && *clock) (*clock)->timers_.erase(id_);
    }

private:
    std::weak_ptr<ManualTimers*> clock_;
    int id_;
};

ManualTimers::~ManualTimers() {
    *self_ = nullptr;
}

DebounceTimerFactory ManualTimers::factory() {
    std::weak_ptr<ManualTimers*> weak = self_;
    return [weak](std::chrono::milliseconds timeout,
                  std::function<void()> fire) -> std::unique_ptr<DebounceTimer> {
        const auto clock = weak.lock();
        if (!clock || !*clock) return nullptr;
        ManualTimers& timers = **clock;
        const int id = timers.nextId_++;
        timers.timers_.emplace(id, Timer{timers.now_ + timeout.count(), std::move(fire)});
        return std::make_unique<Handle>(weak, id);
    };
}

void ManualTimers::advance(int64_t ms) {
    const int64_t end = now_ + ms;
    for (;;) {
        auto due = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it)
            if (it->second.at <= end && (due == timers_.end() || it->second.at < due->second.at)) due = it;
        if (due == timers_.end()) break;
        now_ = due->second.at;
        auto fire = std::move(due->second.fire);
        timers_.erase(due);
        fire();
    }
    now_ = end;
}

}  // namespace zq_extensions_kit
