#pragma once

#include "user_module/src/helper/local_auth/biometric_service.h"
#include "zq_json_kit/src/state_fields.h"

#include <QString>

#include <optional>
#include <variant>

namespace user_module {

// The login manager's view of the two quick-login bindings of this device.
struct LoginManagerState {
    PAVU_STATE(LoginManagerState);
    PAVU_FIELD(bool, fingerprint) = false;        // biometric login bound to the signed-in user
    PAVU_FIELD(bool, supportBiometrics) = false;  // the device offers usable biometrics
    // the first enrolled kind; only face changes the wording
    PAVU_FIELD(std::optional<BiometricType>, biometricType);
    PAVU_FIELD(bool, gesturePoint) = false;  // gesture login bound to the signed-in user
    QString toString() const;
};

QString biometricTypeName(std::optional<BiometricType> type);

struct LoginManagerInitEvent {};
struct LoginManagerFingerprintToggleEvent {};
struct LoginManagerGesturePointToggleEvent {};
using LoginManagerEvent = std::variant<LoginManagerInitEvent, LoginManagerFingerprintToggleEvent,
                                       LoginManagerGesturePointToggleEvent>;

}  // namespace user_module
