/*
 * Holds the upgrade decisions as functions of their arguments alone, without storage, network or
 * UI. The bloc gathers the inputs and asks here which version counts as installed, what an offer
 * contains and whether its dialog is due; the download uses the progress rule.
 */
#include "user_module/src/application/upgrade_version/upgrade_rules.h"

#include "data_module/src/entity/application_entity.h"

#include <algorithm>
#include <cmath>

namespace user_module {

// Text that isn't a whole number, empty text included, counts as build 1.
int buildNumberOrOne(const QString& buildNumber) {
    bool ok = false;
    const int value = buildNumber.toInt(&ok);
    return ok ? value : 1;
}

int installedBuildNumber(const QString& buildNumber, std::optional<int> runnerPatchVersion) {
    return std::max(buildNumberOrOne(buildNumber), runnerPatchVersion.value_or(0));
}

int64_t offeredVersionCode(const data_module::UpgradeEntity& offer) {
    return offer.versionCode.value_or(0);
}

QString upgradeReminderKey(int installed, int64_t offered) {
    return QString::number(installed) + QLatin1Char('_') + QString::number(offered);
}

QString upgradeAppName(const std::optional<data_module::ApplicationEntity>& application) {
    if (!application) return QStringLiteral("POS");
    return QString::fromStdString(application->name).toUpper();
}

bool offersInstaller(const data_module::UpgradeEntity& offer) {
    return offer.downloadUrl && !offer.downloadUrl->empty();
}

bool offersPatch(const data_module::UpgradeEntity& offer) {
    const auto given = [](const std::optional<std::string>& field) { return field && !field->empty(); };
    return given(offer.diffFile) && given(offer.diffFileMd5) && given(offer.afterPatchFileMd5);
}

bool isForcedUpgrade(const data_module::UpgradeEntity& offer) {
    return offer.forcedUpgrade.value_or(0) == 2;
}

// Forced flag 2 is due each time, and values other than 1 and 2 never, not even for a manual
// check. With flag 1, frequency 2 allows one dialog per count kept in memory, and frequency 1 one
// per stored reminder entry; manual overrides both limits.
bool upgradeDialogDue(const data_module::UpgradeEntity& offer, const UpgradeDialogInputs& inputs) {
    const int64_t forced = offer.forcedUpgrade.value_or(0);
    if (forced == 2) return true;
    if (forced != 1) return false;
    const int64_t frequency = offer.remindFrequency.value_or(0);
    const bool due =
        (frequency == 2 && inputs.dialogShownCount == 0) || (frequency == 1 && !inputs.hasReminderEntry);
    return due || inputs.manual;
}

std::optional<double> downloadProgress(int64_t received, int64_t length) {
    if (length < 1) return std::nullopt;
    // The cap holds back completion even when the last byte has arrived, as verification still
    // follows.
    return std::min(static_cast<double>(received) / static_cast<double>(length), kUpgradeProgressCap);
}

QString upgradeVersionText(const data_module::UpgradeEntity& offer) {
    return QStringLiteral("v") + QString::fromStdString(offer.versionName.value_or(std::string()));
}

QString upgradePercentText(double progress) {
    // Rounds down, so 0.999 shows 99%. The small addend offsets binary rounding: 0.29 * 100 comes
    // out just below 29 and would otherwise show 28%.
    return QString::number(static_cast<int64_t>(std::floor(progress * 100.0 + 1e-9))) + QLatin1Char('%');
}

}  // namespace user_module
