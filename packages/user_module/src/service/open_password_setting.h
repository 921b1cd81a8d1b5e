#pragma once

#include "zq_extensions_kit/src/function_ext.h"

#include <QCoro/QCoroTask>

#include <chrono>

namespace user_module {

// The wait between switching the POS desktop to its settings tab and opening the password section.
inline constexpr std::chrono::milliseconds kOpenPasswordSettingDelay{500};

// Sends the POS desktop dashboard to the password section of its settings: the tab "SettingTab"
// first, the section after the delay (the tab builds its sections first). Empty timers: Qt timers.
QCoro::Task<> openPasswordSetting(zq_extensions_kit::DebounceTimerFactory timers = {});

}  // namespace user_module
