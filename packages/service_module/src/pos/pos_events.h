#pragma once

#include <QString>

namespace service_module {

// Fired on EventHub: the POS desktop dashboard switches to the tab of this name.
struct OpenPosDesktopTabEvent {
    QString tabName;
};

// Fired on EventHub: the POS desktop dashboard opens the password section of its settings tab.
struct OpenPosDesktopSettingPasswordEvent {};

}  // namespace service_module
