#pragma once

#include "core_module/src/helper/search_bar_debounce.h"
#include "zq_extensions_kit/src/manual_timers.h"

#include <memory>

namespace pavu_test {

// One-shot timers on a clock the test moves by hand, for a debounce table (the search bars').
inline core_module::OneShotTimerFactory oneShotsOn(zq_extensions_kit::ManualTimers& clock) {
    return [&clock](std::chrono::milliseconds timeout, std::function<void()> fire) {
        struct Held : core_module::OneShotTimer {
            std::unique_ptr<zq_extensions_kit::DebounceTimer> timer;
        };
        auto held = std::make_unique<Held>();
        held->timer = clock.factory()(timeout, std::move(fire));
        return std::unique_ptr<core_module::OneShotTimer>(std::move(held));
    };
}

}  // namespace pavu_test
