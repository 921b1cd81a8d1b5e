#include "user_module/src/application/upgrade_version/app_upgrade_event.h"

namespace user_module {

namespace {
QString upgradeFlagText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
}  // namespace

QString AppCheckUpdate::toString() const {
    return QStringLiteral("AppCheckUpdate(withLoading: %1, manual: %2, toastResult: %3)")
        .arg(upgradeFlagText(withLoading), upgradeFlagText(manual), upgradeFlagText(toastResult));
}

QString AppProgressChangeEvent::toString() const {
    return QStringLiteral("AppProgressChangeEvent(progress: %1)").arg(progress);
}

AppUpdateState AppUpdateState::copyWith(Changes changes) const {
    AppUpdateState next;
    next.upgradeEntity = upgradeEntity;
    next.progress = changes.progress.value_or(progress);
    next.errorFlag = changes.errorFlag.value_or(errorFlag);
    return next;
}

QString AppUpdateState::toString() const {
    return QStringLiteral("AppUpdateState(versionCode: %1, progress: %2, errorFlag: %3)")
        .arg(upgradeEntity.versionCode.value_or(0))
        .arg(progress)
        .arg(upgradeFlagText(errorFlag));
}

}  // namespace user_module
