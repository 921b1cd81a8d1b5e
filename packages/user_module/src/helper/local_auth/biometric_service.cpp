#include "user_module/src/helper/local_auth/biometric_service.h"

namespace user_module {

QCoro::Task<bool> DesktopBiometricService::canCheckBiometrics() {
    co_return false;
}

QCoro::Task<std::vector<BiometricType>> DesktopBiometricService::getAvailableBiometrics() {
    co_return std::vector<BiometricType>{};
}

QCoro::Task<core_module::Either<BiometricPlatformError, bool>> DesktopBiometricService::authenticate(
    QString, std::vector<AuthMessages>, AuthenticationOptions options) {
    using Result = core_module::Either<BiometricPlatformError, bool>;
    if (options.biometricOnly)
        co_return Result(core_module::Left(
            BiometricPlatformError{kBiometricNotAvailable, "No biometric hardware on this device"}));
    // without a reader the only other check would be the system password, which this build never asks
    co_return Result(core_module::Right(false));
}

}  // namespace user_module
