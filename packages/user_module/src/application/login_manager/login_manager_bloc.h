#pragma once

#include "core_base/src/bloc/bloc.h"
#include "user_module/src/application/login_manager/login_manager_state.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace user_module {

class LocalAuthHelper;

// Reads and switches the device's biometric and gesture bindings for the signed-in user (the
// user id of UserManager in DI, 0 without one). A binding of another account is never changed here.
class LoginManagerBloc : public core_module::Bloc<LoginManagerEvent, LoginManagerState> {
public:
    struct Options {
        // Default: LocalAuthHelper::instance().
        LocalAuthHelper* helper = nullptr;
        // The gesture sheet in set-up mode; the confirmed pattern or none. Default: the sheet over
        // the AppNavigator of DI.
        std::function<QCoro::Task<std::optional<QString>>()> setUpGesture;
        // The "bound to another account" tip, not awaited. Default: a confirm dialog without Cancel.
        std::function<void()> showBoundTip;
    };

    LoginManagerBloc();
    explicit LoginManagerBloc(Options options);

private:
    QCoro::Task<> init(const LoginManagerInitEvent& event);
    QCoro::Task<> toggleFingerprint(const LoginManagerFingerprintToggleEvent& event);
    QCoro::Task<> toggleGesturePoint(const LoginManagerGesturePointToggleEvent& event);
    static qint64 signedInUserId();

    LocalAuthHelper* helper_;
    Options options_;
};

}  // namespace user_module
