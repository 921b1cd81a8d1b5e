#pragma once

#include "core_base/src/bloc/data_loading_status.h"
#include "zq_json_kit/src/state_fields.h"

#include <QString>

#include <optional>

namespace user_module {

// The account page's state: the signed-in user's card texts and the emergency switch.
// Its equality is false on purpose and its text masks the user's own data.
struct AccountLoginState {
    PAVU_STATE_OWN_EQUALITY(AccountLoginState);
    PAVU_FIELD(std::optional<QString>, logo);  // the user's head image address
    PAVU_FIELD(QString, email);
    PAVU_FIELD(QString, userName);
    PAVU_FIELD(std::optional<QString>, companyName);
    // True once the hidden feature was discovered on this device (and while that is not known yet).
    PAVU_FIELD(bool, firstShowDialog) = true;
    // The server's open flag as it was answered: true while the system runs, false while it is shut
    // down; none until asked and after every copy that does not name it.
    PAVU_FIELD(std::optional<bool>, isShutDown) = true;
    PAVU_FIELD(std::optional<core_module::DataLoadingStatus>,
               pageStatus) = core_module::DataLoadingStatus::initial;

    struct Changes {
        std::optional<bool> firstShowDialog;
        std::optional<bool> isShutDown;
        std::optional<core_module::DataLoadingStatus> pageStatus;
    };
    // Keeps the four user fields; a value not given does not keep the old one: firstShowDialog
    // becomes true, isShutDown and pageStatus none.
    AccountLoginState copyWith(Changes changes) const;

    // Shows the notice "System is currently shut down".
    bool showsShutDownNotice() const { return firstShowDialog && isShutDown == false; }

    // Every state is a new one for the page (the handlers emit the same values again on purpose).
    bool operator==(const AccountLoginState&) const { return false; }
    QString toString() const;
};

}  // namespace user_module
