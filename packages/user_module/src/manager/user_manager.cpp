#include "user_module/src/manager/user_manager.h"

#include "core_module/src/di/di.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

namespace user_module {

namespace {

using UserManagerJson = nlohmann::ordered_json;

// The header as the UI's client holds it; null when absent.
UserManagerJson userManagerHeaderValue(const zq_http_kit::ApiService& api, const char* name) {
    const auto value = api.headers().get(name);
    return value ? UserManagerJson(*value) : UserManagerJson(nullptr);
}

}  // namespace

QCoro::Task<> UserManager::setUser(std::optional<data_module::UserEntity> user) {
    user_ = user;
    UserManagerJson headers = UserManagerJson::object();
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!user) {
        if (api) {
            api->removeHeader(kAuthorizationHeader);
            api->removeHeader(kIsSuperHeader);
        }
        headers[kAuthorizationHeader] = nullptr;
        headers[kIsSuperHeader] = nullptr;
    } else {
        const std::string authorization = "Bearer " + user->access_token.value_or("");
        const std::string isSuper = user->isSuper ? std::to_string(*user->isSuper) : std::string("0");
        headers[kAuthorizationHeader] = authorization;
        headers[kIsSuperHeader] = isSuper;
        if (api) {
            api->setHeader(kAuthorizationHeader, authorization);
            api->setHeader(kIsSuperHeader, isSuper);
            // the sync context gets what the UI's client now holds, so the two cannot differ
            headers[kAuthorizationHeader] = userManagerHeaderValue(*api, kAuthorizationHeader);
            headers[kIsSuperHeader] = userManagerHeaderValue(*api, kIsSuperHeader);
        }
    }

    const auto worker = core_module::DI::tryGet<data_module::AbsSyncWorker>();
    if (!worker) co_return;
    data_module::ModifyDIoHeaderMessage headerMessage;
    headerMessage.headers = data_module::JsonMap(headers);
    auto headerTask = worker->sendMessage(std::move(headerMessage));
    co_await std::move(headerTask);
    // only after the headers were answered: the sync context never pairs the new id with old headers
    data_module::SetUserIdMessage userIdMessage;
    if (user) userIdMessage.userId = user->userId;
    auto userIdTask = worker->sendMessage(std::move(userIdMessage));
    co_await std::move(userIdTask);
}

}  // namespace user_module
