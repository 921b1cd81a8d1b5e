#pragma once

#include "user_module/src/helper/local_auth/biometric_service.h"

#include <QString>

#include <optional>
#include <variant>

namespace user_module {

// The login manager's view of the two quick-login bindings of this device.
struct LoginManagerState {
    bool fingerprint = false;                    // biometric login bound to the signed-in user
    bool supportBiometrics = false;              // the device offers usable biometrics
    std::optional<BiometricType> biometricType;  // the first enrolled kind; only face changes the wording
    bool gesturePoint = false;                   // gesture login bound to the signed-in user
    bool operator==(const LoginManagerState&) const = default;
    QString toString() const;
};

QString biometricTypeName(std::optional<BiometricType> type);

struct LoginManagerInitEvent {};
struct LoginManagerFingerprintToggleEvent {};
struct LoginManagerGesturePointToggleEvent {};
using LoginManagerEvent = std::variant<LoginManagerInitEvent, LoginManagerFingerprintToggleEvent,
                                       LoginManagerGesturePointToggleEvent>;

}  // namespace user_module
