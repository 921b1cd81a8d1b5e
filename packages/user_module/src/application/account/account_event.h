#pragma once

#include <QString>

#include <variant>

namespace user_module {

// Asks the server whether the enterprise is open: only into the state (refreshOnly), or after a
// shake, to offer the switch dialog.
struct AccountSystemStatusEvent {
    bool refreshOnly = true;
    QString toString() const {
        return QStringLiteral("AccountSystemStatusEvent(refreshOnly: %1)")
            .arg(refreshOnly ? QStringLiteral("true") : QStringLiteral("false"));
    }
};

struct AccountCloseSystemEvent {
    QString toString() const { return QStringLiteral("AccountCloseSystemEvent"); }
};

struct AccountOpenSystemEvent {
    QString toString() const { return QStringLiteral("AccountOpenSystemEvent"); }
};

using AccountEvent = std::variant<AccountSystemStatusEvent, AccountCloseSystemEvent, AccountOpenSystemEvent>;

// On EventHub: the discovery dialog was confirmed.
struct RefreshSharkTipsEvent {};
// On EventHub: the slide dialog opened from the discovery dialog was closed.
struct RefreshSharkShutDownTipsEvent {};

// The key-value flag: true once the discovery dialog was confirmed on this device.
inline const QString kShakeDetectorShowDialogKey = QStringLiteral("shake_detector_show_dialog");

}  // namespace user_module
