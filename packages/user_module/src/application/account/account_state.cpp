#include "user_module/src/application/account/account_state.h"

namespace user_module {

namespace {

QString accountStateFlag(std::optional<bool> value) {
    if (!value) return QStringLiteral("null");
    return *value ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace

AccountLoginState AccountLoginState::copyWith(Changes changes) const {
    AccountLoginState next;
    next.logo = logo;
    next.email = email;
    next.userName = userName;
    next.companyName = companyName;
    next.firstShowDialog = changes.firstShowDialog.value_or(true);
    next.isShutDown = changes.isShutDown;
    next.pageStatus = changes.pageStatus;
    return next;
}

QString AccountLoginState::toString() const {
    // the mail and the head image stay out of the log
    return QStringLiteral("AccountLoginState(firstShowDialog: %1, isShutDown: %2, pageStatus: %3)")
        .arg(firstShowDialog ? QStringLiteral("true") : QStringLiteral("false"), accountStateFlag(isShutDown),
             pageStatus ? dataLoadingStatusName(*pageStatus) : QStringLiteral("null"));
}

}  // namespace user_module
