#include "user_module/src/helper/local_auth/local_auth_helper.h"

namespace user_module {

LocalAuthHelper::LocalAuthHelper(std::shared_ptr<BiometricService> service) : service_(std::move(service)) {}

AuthenticationOptions LocalAuthHelper::quickLoginOptions() {
    return AuthenticationOptions{
        .useErrorDialogs = true, .stickyAuth = false, .sensitiveTransaction = true, .biometricOnly = true};
}

QCoro::Task<core_module::Either<BiometricPlatformError, bool>> LocalAuthHelper::authenticate(
    QString localizedReason, std::vector<AuthMessages> messages) {
    auto task = service_->authenticate(std::move(localizedReason), std::move(messages), quickLoginOptions());
    co_return co_await std::move(task);
}

}  // namespace user_module
