/*
 * Renders the upgrade events and state as text and derives each next state from the current one.
 */
#include "user_module/src/application/upgrade_version/app_upgrade_event.h"

#include "core_base/src/base/type_text.h"
#include "core_base/src/bloc/state_text.h"

namespace user_module {

QString AppCheckUpdate::toString() const {
    return QStringLiteral("AppCheckUpdate(withLoading: %1, manual: %2, toastResult: %3)")
        .arg(core_module::toText(withLoading), core_module::toText(manual), core_module::toText(toastResult));
}

QString AppProgressChangeEvent::toString() const {
    return QStringLiteral("AppProgressChangeEvent(progress: %1)").arg(progress);
}

// Fields absent from changes keep their value: from progress 0.4, setting just errorFlag to true
// gives 0.4 with the error. The result is a separate object, so it compares unequal to its source
// even with the same values.
AppUpdateState AppUpdateState::copyWith(Changes changes) const {
    AppUpdateState next;
    next.upgradeEntity = upgradeEntity;
    next.progress = changes.progress.value_or(progress);
    next.errorFlag = changes.errorFlag.value_or(errorFlag);
    return next;
}

QString AppUpdateState::toString() const {
    // The offer is shortened to its version code, 0 when it has none.
    return core_module::stateText(*this, core_module::StateWords{[](const data_module::UpgradeEntity& offer) {
        return QStringLiteral("versionCode ") + QString::number(offer.versionCode.value_or(0));
    }});
}

}  // namespace user_module
