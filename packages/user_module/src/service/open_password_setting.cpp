/*
 * Fires two hub events with a wait between them: a timer callback completes a Completer, and the
 * coroutine resumes from its future to fire the second.
 */
#include "user_module/src/service/open_password_setting.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/download/task_queue.h"
#include "service_module/src/pos/pos_events.h"

#include <memory>

namespace user_module {

QCoro::Task<> openPasswordSetting(zq_extensions_kit::DebounceTimerFactory timers) {
    core_module::EventHub::fire(service_module::OpenPosDesktopTabEvent{QStringLiteral("SettingTab")});
    if (!timers) timers = &zq_extensions_kit::qtDebounceTimer;
    // Shared with the callback, which holds its own reference and so does not depend on this
    // coroutine's frame.
    const auto waited = std::make_shared<core_module::Completer<void>>();
    const auto timer = timers(kOpenPasswordSettingDelay, [waited] { waited->complete(); });
    co_await waited->future();
    core_module::EventHub::fire(service_module::OpenPosDesktopSettingPasswordEvent{});
}

}  // namespace user_module
