/*
 * Derives the next account page state from the current one and renders a state for the log from a
 * masked copy, so the real state is left as it was.
 */
#include "user_module/src/application/account/account_state.h"

#include "core_base/src/bloc/state_text.h"

namespace user_module {

namespace {

constexpr const char* kAccountDataMask = "******";

}  // namespace

AccountLoginState AccountLoginState::copyWith(Changes changes) const {
    AccountLoginState next;
    next.logo = logo;
    next.email = email;
    next.userName = userName;
    next.companyName = companyName;
    // With only isShutDown = false given, the result has firstShowDialog true and pageStatus none,
    // so the shutdown notice shows. A false firstShowDialog has to be passed again to survive.
    next.firstShowDialog = changes.firstShowDialog.value_or(true);
    next.isShutDown = changes.isShutDown;
    next.pageStatus = changes.pageStatus;
    return next;
}

QString AccountLoginState::toString() const {
    // the mail, the names and the head image stay out of the log
    AccountLoginState shown = *this;
    const QString mask = QString::fromLatin1(kAccountDataMask);
    shown.email = shown.userName = mask;
    if (shown.logo) shown.logo = mask;
    if (shown.companyName) shown.companyName = mask;
    return core_module::stateText(shown);
}

}  // namespace user_module
