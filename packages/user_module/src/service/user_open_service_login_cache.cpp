/*
 * Brings the stored sign-in and user information in line with the session. updateLoginCache copies
 * the chosen company and application from UserManager into the login cache; syncUserInfo loads the
 * user's information, sets it on the session and then stores it as JSON. Both end quietly without
 * a UserManager in DI.
 */
#include "core_base/src/di/di.h"
#include "data_module/src/login_cache/login_cache_store.h"
#include "user_module/src/application/use_case/auth_use_case.h"
#include "user_module/src/manager/user_manager.h"
#include "user_module/src/service/user_open_service_impl.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_storage_kit/src/kv_storage_service.h"

namespace user_module {

namespace {

// The chosen company (in the entry and in its enterprise's list) and application written into the
// saved sign-in; the entry's other parts stay.
void takeSessionInto(data_module::LoginCacheEntity& entry,
                     const std::optional<data_module::CompanyEntity>& company,
                     const std::optional<data_module::ApplicationEntity>& application) {
    // A missing company leaves the saved one in place instead of clearing it; the application
    // below is treated the same way.
    if (company) {
        entry.company = *company;
        // The enterprise list is matched by id up to the first hit. A company that is not listed
        // is not added.
        if (entry.enterprise.isSet() && entry.enterprise->companyList)
            for (auto& listed : *entry.enterprise->companyList)
                if (listed.id == company->id) {
                    listed = *company;
                    break;
                }
    }
    if (application) entry.application = *application;
}

}  // namespace

QCoro::Task<> UserOpenServiceImpl::updateLoginCache() {
    const auto storage = core_module::DI::tryGet<zq_storage_kit::KVStorageService>();
    const auto session = core_module::DI::tryGet<UserManager>();
    if (!storage || !session) co_return;
    // Copies, so that the update writes the values of this moment even if the session changes
    // while the cache is being read or written.
    const auto company = session->company();
    const auto application = session->application();
    data_module::LoginCacheStore cache(storage);
    auto updating = cache.update([company, application](data_module::LoginCacheEntity& entry) {
        takeSessionInto(entry, company, application);
    });
    const auto updated = co_await std::move(updating);
    if (updated.isRight()) co_return;
    if (const auto logger = core_module::DI::tryGet<zq_logger_kit::AppLogger>())
        logger->error(QString::fromLatin1(data_module::LoginCacheStore::kUpdateFailedLog));
}

QCoro::Task<> UserOpenServiceImpl::syncUserInfo() {
    const auto session = core_module::DI::tryGet<UserManager>();
    if (!session) co_return;
    const auto& company = session->company();
    // Own values taken before the request, so a change of company while it runs does not alter
    // what was asked for. Without a company the request carries an empty id and enterprise 0.
    const std::string companyId = company ? company->id : std::string();
    const int64_t enterpriseId = company ? company->enterpriseId : 0;
    const AuthUseCase auth;
    auto loading = auth.loadUserInfo(companyId, enterpriseId);
    const auto info = co_await std::move(loading);
    // a failure keeps the session's information and the stored one
    if (info.isLeft() || !info.right()) co_return;
    // The session comes first, so it has the new information even when no storage is registered.
    auto setting = session->setUserInfo(*info.right());
    co_await std::move(setting);
    if (const auto storage = core_module::DI::tryGet<zq_storage_kit::KVStorageService>()) {
        auto storing = storage->setValue(QStringLiteral("userInfo"),
                                         QString::fromStdString(info.right()->toJson().dump()));
        co_await std::move(storing);
    }
}

}  // namespace user_module
