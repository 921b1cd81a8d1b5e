#pragma once

#include "data_module/src/entity/upgrade_entity.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace data_module {
struct ApplicationEntity;
}

namespace user_module {

// The server code after which a failed version check is not tried again.
inline constexpr const char* kUpgradeNoRetryCode = "900001007";
// Progress shown as soon as a download starts, so that the dialog leaves its offer buttons.
inline constexpr double kUpgradeStartProgress = 0.001;
// The highest progress reported before the file is verified.
inline constexpr double kUpgradeProgressCap = 0.99;

// The installed build number: the build number's integer (1 when it is none), raised to the
// runner's patch version when that is higher.
int installedBuildNumber(const QString& buildNumber, std::optional<int> runnerPatchVersion);

// The build number alone, as the version pages compare it (1 when it is none).
int buildNumberOrOne(const QString& buildNumber);

// The offered build number, 0 when absent.
int64_t offeredVersionCode(const data_module::UpgradeEntity& offer);

// "120_125": the reminder entry of an installed/offered pair.
QString upgradeReminderKey(int installed, int64_t offered);

// The chosen application's name in upper case, "POS" when none is chosen.
QString upgradeAppName(const std::optional<data_module::ApplicationEntity>& application);

// A full installer is offered: the download address is present and not empty.
bool offersInstaller(const data_module::UpgradeEntity& offer);

// The three patch fields are present and not empty.
bool offersPatch(const data_module::UpgradeEntity& offer);

// Whether an optional or forced offer shows its dialog now (before the one-dialog-at-a-time
// guard): forced always; optional when due by its reminder frequency or asked by hand.
struct UpgradeDialogInputs {
    bool manual = false;
    int dialogShownCount = 0;
    bool hasReminderEntry = false;
};
bool upgradeDialogDue(const data_module::UpgradeEntity& offer, const UpgradeDialogInputs& inputs);

// received/length capped below completion; nothing without a length.
std::optional<double> downloadProgress(int64_t received, int64_t length);

// "v" and the version name; "v" alone without one.
QString upgradeVersionText(const data_module::UpgradeEntity& offer);

// The whole percent of a progress, cut (0.999 gives "99%").
QString upgradePercentText(double progress);

bool isForcedUpgrade(const data_module::UpgradeEntity& offer);

}  // namespace user_module
