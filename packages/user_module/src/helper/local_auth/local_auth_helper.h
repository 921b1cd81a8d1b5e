#pragma once

#include "user_module/src/helper/local_auth/biometric_service.h"

#include <memory>

namespace user_module {

// The one access to the platform's biometric service. The quick-login bindings and the rest of
// the helper build on it.
class LocalAuthHelper {
public:
    explicit LocalAuthHelper(
        std::shared_ptr<BiometricService> service = std::make_shared<DesktopBiometricService>());

    // Asks the service to verify the user biometrically with the prompt text and the per-platform
    // prompts, unchanged: error dialogs shown, not sticky, a sensitive transaction, biometrics only.
    // True when the user passed; an error of the service reaches the caller as the left side.
    QCoro::Task<core_module::Either<BiometricPlatformError, bool>> authenticate(
        QString localizedReason, std::vector<AuthMessages> messages);

    static AuthenticationOptions quickLoginOptions();
    const std::shared_ptr<BiometricService>& service() const { return service_; }

private:
    std::shared_ptr<BiometricService> service_;
};

}  // namespace user_module
