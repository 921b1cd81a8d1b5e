/*
 * Decides which desktop rules apply to a page's listener: a value set at run time wins over the
 * platform chosen when compiling.
 */
#include "core_module/src/base/app_life_cycle_observer_mixin.h"

namespace core_module {

namespace {

// One value for the whole program, without a lock; a set value stays until none is passed.
std::optional<LifeCycleDesktop>& lifeCycleDesktopOverride() {
    static std::optional<LifeCycleDesktop> desktop;
    return desktop;
}

constexpr LifeCycleDesktop lifeCycleBuildDesktop() {
#if defined(Q_OS_WIN)
    return LifeCycleDesktop::windows;
#elif defined(Q_OS_MACOS)
    return LifeCycleDesktop::macOs;
#else
    // Any platform other than Windows or macOS counts as Linux.
    return LifeCycleDesktop::linuxOs;
#endif
}

}  // namespace

LifeCycleDesktop lifeCycleDesktop() {
    return lifeCycleDesktopOverride().value_or(lifeCycleBuildDesktop());
}

void setLifeCycleDesktop(std::optional<LifeCycleDesktop> desktop) {
    lifeCycleDesktopOverride() = desktop;
}

bool lifeCycleListenerRemovedOnDispose() {
    const LifeCycleDesktop desktop = lifeCycleDesktop();
    return desktop == LifeCycleDesktop::windows || desktop == LifeCycleDesktop::macOs;
}

}  // namespace core_module
