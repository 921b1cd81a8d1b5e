#pragma once

#include "data_module/src/entity/upgrade_entity.h"
#include "zq_json_kit/src/state_fields.h"

#include <QString>

#include <optional>
#include <variant>

namespace user_module {

// A version check. Callers' flag sets: silent check and retry (false, false, false); About row
// (true, true, true); desktop version page (false, true, true); phone version page (false, true, false).
struct AppCheckUpdate {
    bool withLoading = false;
    bool manual = false;  // an optional offer shows its dialog even when not due
    bool toastResult = false;
    QString toString() const;
};

// "Upgrade" or "Retry" in the dialog: download this offer's installer.
struct AppDownloadEvent {
    data_module::UpgradeEntity entity;
    QString toString() const { return QStringLiteral("AppDownloadEvent"); }
};

struct AppProgressChangeEvent {
    double progress = 0.0;
    QString toString() const;
};

struct AppDownloadFailedEvent {
    QString toString() const { return QStringLiteral("AppDownloadFailedEvent"); }
};

using AppUpgradeEvent =
    std::variant<AppCheckUpdate, AppDownloadEvent, AppProgressChangeEvent, AppDownloadFailedEvent>;

// The latest newer offer and the installer download's progress. Every emission is a new state,
// announced even when it carries the same values.
struct AppUpdateState {
    PAVU_STATE_OWN_EQUALITY(AppUpdateState);
    PAVU_FIELD(data_module::UpgradeEntity, upgradeEntity);  // empty at start
    PAVU_FIELD(double, progress) = 0.0;                     // 0.0 to 1.0
    PAVU_FIELD(bool, errorFlag) = false;                    // the last download or verification failed

    struct Changes {
        std::optional<double> progress;
        std::optional<bool> errorFlag;
    };
    // Keeps the offer.
    AppUpdateState copyWith(Changes changes) const;

    // Identity, not values: a repeated progress must still reach the dialog.
    bool operator==(const AppUpdateState& other) const { return this == &other; }
    QString toString() const;
};

}  // namespace user_module
