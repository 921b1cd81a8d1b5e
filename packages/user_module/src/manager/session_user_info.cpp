/*
 * Loads the signed-in user's information from the server and falls back on the local database when
 * the request fails for a reason other than a refusal. Both the copy to the local store and the
 * fallback go through the sync worker, which may be absent: then the copy is skipped and the
 * fallback finds nothing. Whenever the fallback yields no row, the caller receives the original
 * API error.
 */
#include "user_module/src/manager/session_user_info.h"

#include "core_base/src/di/di.h"
#include "data_module/src/api/data_module_api.h"
#include "data_module/src/entity/user_all_info_version_entity.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "user_module/src/manager/user_manager.h"
#include "zq_http_kit/src/api_service.h"

#include <charconv>

namespace user_module {

namespace {

using SessionUserInfoResult =
    core_module::Either<zq_http_kit::APIError, std::optional<data_module::UserInfoEntity>>;

// Gives 0 when there is no session, no user or no id.
int64_t sessionSignedInUserId() {
    const auto session = core_module::DI::tryGet<UserManager>();
    return session && session->user() ? session->user()->userId.value_or(0) : 0;
}

// The local table keys companies by the digits of their text id; anything else matches no row.
int64_t sessionCompanyKey(const std::string& companyId) {
    int64_t key = 0;
    const auto [end, error] = std::from_chars(companyId.data(), companyId.data() + companyId.size(), key);
    // The whole text must be one number that fits: "1024" gives 1024, while "12a", an empty text
    // and an overflowing number all give 0.
    return error == std::errc() && end == companyId.data() + companyId.size() ? key : 0;
}

// The first row's information with the permissions of its first POS application.
std::optional<data_module::UserInfoEntity> sessionLocalUserInfo(
    const std::vector<data_module::AppUserInfoPermissionEntity>& rows) {
    if (rows.empty()) return std::nullopt;
    data_module::UserInfoEntity info = *rows.front().userInfo;
    // The row's own permissions are discarded, so without a POS application the result carries
    // none.
    info.permissions.reset();
    for (const auto& application : rows.front().applicationVOList) {
        if (application.systemType != kPosSystemType) continue;
        if (application.userInfo) info.permissions = application.userInfo->permissions;
        // Stops at the first POS application even when it holds no user information; a later one
        // is not consulted.
        break;
    }
    return info;
}

// None means no worker, a failed query or an answer without content. A query that simply matched
// nothing may still return an empty list, which sessionLocalUserInfo turns into none.
QCoro::Task<std::optional<std::vector<data_module::AppUserInfoPermissionEntity>>> sessionLocalRows(
    int64_t enterpriseId, int64_t companyKey, int64_t userId) {
    const auto worker = core_module::DI::tryGet<data_module::AbsSyncWorker>();
    if (!worker) co_return std::nullopt;
    data_module::CompanyAppUserSelectByEnterpriseIdCompanyIdMessage query;
    query.enterpriseId = enterpriseId;
    query.companyId = companyKey;
    query.userId = userId;
    auto task = worker->sendMessage<std::vector<data_module::AppUserInfoPermissionEntity>>(std::move(query));
    auto answer = co_await std::move(task);
    if (answer.isLeft() || !answer.right()) co_return std::nullopt;
    co_return std::move(*answer.right());
}

QCoro::Task<> sessionStoreUserInfo(int64_t userId, data_module::UserInfoEntity info) {
    const auto worker = core_module::DI::tryGet<data_module::AbsSyncWorker>();
    if (!worker) co_return;
    data_module::UserUpdateInfoMessage message;
    message.userId = userId;
    message.userInfo = std::move(info);
    auto task = worker->sendMessage(std::move(message));
    co_await std::move(task);  // a failed copy leaves the older local copy; the answer still holds
}

}  // namespace

QCoro::Task<SessionUserInfoResult> loadSessionUserInfo(std::string companyId, int64_t enterpriseId,
                                                       IsServerRefusal isServerRefusal) {
    const auto api = core_module::DI::get<zq_http_kit::ApiService>();
    auto asking = data_module::posInfo(*api);
    auto answer = co_await std::move(asking);
    const int64_t userId = sessionSignedInUserId();

    if (answer.isRight()) {
        const auto& info = answer.right();
        // A success without information is returned as it is: nothing is stored and the local copy
        // is not asked.
        if (info) {
            auto store = sessionStoreUserInfo(userId, *info);
            co_await std::move(store);
        }
        co_return answer;
    }
    zq_http_kit::APIError failure = answer.left();
    // A refusal is the server's decision, so local data must not cover it up. With no predicate
    // given, each failure goes on to the local lookup.
    if (isServerRefusal && isServerRefusal(failure))
        co_return core_module::Left<zq_http_kit::APIError>{failure};

    auto rowsTask = sessionLocalRows(enterpriseId, sessionCompanyKey(companyId), userId);
    const auto rows = co_await std::move(rowsTask);
    auto local = rows ? sessionLocalUserInfo(*rows) : std::nullopt;
    if (!local) co_return core_module::Left<zq_http_kit::APIError>{failure};
    co_return core_module::Right<std::optional<data_module::UserInfoEntity>>{std::move(local)};
}

}  // namespace user_module
