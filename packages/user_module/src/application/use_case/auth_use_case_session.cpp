/*
 * Loads the session's user information and sends the device heartbeat, leaving the work to shared
 * functions.
 */
#include "core_base/src/di/di.h"
#include "user_module/src/api/device_api.h"
#include "user_module/src/application/use_case/auth_use_case.h"
#include "user_module/src/manager/session_user_info.h"
#include "zq_http_kit/src/api_service.h"

namespace user_module {

// The predicate marks errors that came from the server as final; transport errors do not match it.
QCoro::Task<AuthUseCase::UserInfoResult> AuthUseCase::loadUserInfo(std::string companyId,
                                                                   int64_t enterpriseId) const {
    // without an answer the sign-in goes on from the local copy
    auto loading = loadSessionUserInfo(std::move(companyId), enterpriseId,
                                       [](const zq_http_kit::APIError& e) { return !e.transport; });
    co_return co_await std::move(loading);
}

QCoro::Task<> AuthUseCase::reportPosDevice() const {
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    // Without a registered ApiService nothing is sent and the task simply completes.
    if (!api) co_return;
    auto sending = sendHeartbeat(*api);
    co_await std::move(sending);
}

}  // namespace user_module
