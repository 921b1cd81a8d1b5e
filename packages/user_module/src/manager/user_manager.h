#pragma once

#include "data_module/src/entity/application_entity.h"
#include "data_module/src/entity/company_entity.h"
#include "data_module/src/entity/store_entity.h"
#include "data_module/src/entity/user_entity.h"
#include "data_module/src/entity/user_info_entity.h"
#include "data_module/src/sync_worker/message/sync_error.h"
#include "user_module/src/manager/user_permission.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <vector>

namespace user_module {

// The session header names, in the defaults of both HTTP clients ("platform_type": the UI's only).
inline constexpr const char* kAuthorizationHeader = "authorization";
inline constexpr const char* kIsSuperHeader = "is_super";
inline constexpr const char* kEnterpriseIdHeader = "enterprise_id";
inline constexpr const char* kCompanyIdHeader = "company_id";
inline constexpr const char* kStoreIdHeader = "store_id";
inline constexpr const char* kPlatformTypeHeader = "platform_type";

// What logout writes to the log and reports when a clean-up step fails.
inline constexpr const char* kLogoutStartLog = "开始执行退出登录指令";
inline constexpr const char* kLogoutDoneLog = "退出登录指令已完成";
inline constexpr const char* kLogoutCleanUpFailed = "退出登录清理数据异常";

struct LogoutOptions {
    bool deleteUser = false;  // also delete the user's local row (the offline sign-in)
};

// The signed-in session of the UI context, one instance registered in DI. Changing it keeps the
// UI's ApiService, the sync worker's HTTP client and the identity of crash reporting and usage
// tracking in step. Every message to the sync worker is awaited before the next one is sent, so
// the worker sees the changes in the UI's order.
class UserManager {
public:
    const std::optional<data_module::UserEntity>& user() const { return user_; }
    const std::optional<data_module::CompanyEntity>& company() const { return company_; }
    const std::optional<data_module::StoreEntity>& store() const { return store_; }
    const std::vector<data_module::StoreEntity>& stores() const { return stores_; }
    // The store selection assigns the stores of the chosen company.
    void setStores(std::vector<data_module::StoreEntity> stores) { stores_ = std::move(stores); }
    const std::optional<data_module::UserInfoEntity>& userInfo() const { return userInfo_; }
    const std::optional<data_module::ApplicationEntity>& application() const { return application_; }
    bool isLoggingOut() const { return isLoggingOut_; }

    // Makes the user (none: nobody) effective for every request of both contexts: stores it,
    // sets or removes "authorization" and "is_super" in the UI's ApiService, then sends the same
    // headers and after their answer the user id to the sync worker. Completes once the sync worker
    // has answered both; its failures change nothing here. Sends no request to the server.
    QCoro::Task<> setUser(std::optional<data_module::UserEntity> user);

    // Takes the company: the current currency configuration, the UI headers "enterprise_id" and
    // "company_id" (its text id), the tracking parameters (its numeric companyId), then the sync
    // worker's configuration, headers and company. The first failed message ends it with its error;
    // what was changed before stays.
    QCoro::Task<std::optional<data_module::SyncError>> setCompany(data_module::CompanyEntity company);

    // Takes the store (none: no store): the store id of log records, the UI header "store_id", then
    // the sync worker's header and store id. Completes when the worker answered both.
    QCoro::Task<> setStore(std::optional<data_module::StoreEntity> store);

    // Takes the application; only the UI's client gets "platform_type".
    void setApplication(data_module::ApplicationEntity application);

    // Takes the user information. With information: "is_super" in both contexts, then the reported
    // identity. Fires UserInfoChangedEvent in both cases, unless the worker's answer failed (then
    // that error is answered).
    QCoro::Task<std::optional<data_module::SyncError>> setUserInfo(
        std::optional<data_module::UserInfoEntity> info);

    // Signs out: releases the POS data, deletes the local user row when asked, removes the cached
    // sign-in, clears the session and leaves the login route as the only route. Every clean-up step
    // runs, whatever the earlier ones did; each failure is logged and reported. A logout asked
    // while one runs is dropped. Never fails.
    QCoro::Task<> logout(LogoutOptions options = {});

    // Forgets user, company, store, stores and information (not the application), removes the six
    // session headers of the UI, the crash and tracking identities and tracking parameters, and at
    // once; then removes the signed-out user's headers of the sync worker's client (a failure is
    // logged).
    QCoro::Task<> clear();

    // Built afresh from the user information's codes at every call; all false without them.
    UserPermission permission() const;

private:
    QCoro::Task<> runLogout(bool deleteUser);

    std::optional<data_module::UserEntity> user_;
    std::optional<data_module::CompanyEntity> company_;
    std::optional<data_module::StoreEntity> store_;
    std::vector<data_module::StoreEntity> stores_;
    std::optional<data_module::UserInfoEntity> userInfo_;
    std::optional<data_module::ApplicationEntity> application_;
    bool isLoggingOut_ = false;
};

}  // namespace user_module
