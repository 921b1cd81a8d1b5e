#include "data_module/src/db/sync_user_all_info.h"

#include "core_base/src/di/di.h"
#include "data_module/src/api/account_api.h"
#include "data_module/src/db/app_database.h"
#include "data_module/src/db/table/app/company_app_user_table.h"
#include "data_module/src/db/table/app/company_table.h"
#include "data_module/src/db/table/app/enterprise_table.h"
#include "data_module/src/db/table/app/store_table.h"
#include "data_module/src/db/table/app/sync_timestamp_table.h"
#include "data_module/src/db/table/app/user_company_table.h"
#include "data_module/src/db/table/app/user_store_table.h"
#include "data_module/src/entity/user_all_info_version_entity.h"
#include "zq_http_kit/src/api_service.h"

#include <QDebug>

#include <stdexcept>

namespace data_module {

namespace {

// Steps 7 to 11: the snapshot's tables, the version last.
void applyUserAllInfo(AppDatabase& database, int64_t userId, const UserAllInfoVersionEntity& snapshot) {
    const UserAllInfoEntity data = snapshot.data.value_or(UserAllInfoEntity{});
    database.call<EnterpriseTable>()->mutInsert(data.eiComStoreVOList, userId);

    std::vector<CompanyEntity> companies;
    for (const auto& enterprise : data.eiComStoreVOList)
        if (enterprise.companyList)
            companies.insert(companies.end(), enterprise.companyList->begin(), enterprise.companyList->end());
    database.call<CompanyTable>()->mutInsert(companies);
    database.call<UserCompanyTable>()->mutInsert(companies, userId);

    std::vector<StoreEntity> stores;
    auto storeTable = database.call<StoreTable>();
    for (const auto& company : companies) {
        const auto companyStores = company.stores.value_or(List<StoreEntity>{});
        storeTable->mutInsert(companyStores, company.id, company.enterpriseId);
        stores.insert(stores.end(), companyStores.begin(), companyStores.end());
    }
    database.call<UserStoreTable>()->mutInsert(stores, userId);

    database.call<CompanyAppUserTable>()->mutInsert(data.comAppPermissionVOList, userId);
    database.call<SyncTimestampTable>()->setUserSyncTime(snapshot.versionCode, userId);
}

}  // namespace

QCoro::Task<bool> syncUserAllInfo(std::shared_ptr<AppDatabase> database, int64_t userId, bool forceRefresh) {
    auto api = core_module::DI::get<zq_http_kit::ApiService>();
    co_return co_await syncUserAllInfo(std::move(database), std::move(api), userId, forceRefresh);
}

QCoro::Task<bool> syncUserAllInfo(std::shared_ptr<AppDatabase> database,
                                  std::shared_ptr<zq_http_kit::ApiService> api, int64_t userId,
                                  bool forceRefresh, std::function<bool()> stopped) {
    const int64_t version = database->call<SyncTimestampTable>()->getUserSyncTime(userId).value_or(0);
    const bool force = forceRefresh || version == 0;
    auto request = getUserAllComPermissionDataWithCache(api, version, force);
    auto response = co_await std::move(request);
    if (stopped && stopped()) co_return false;
    if (response.isLeft()) co_return true;

    const zq_http_kit::Json body = response.right().value_or(zq_http_kit::Json());
    const auto success = body.is_object() ? body.find("success") : body.end();
    if (!body.is_object() || success == body.end() || !success->is_boolean()) {
        // no account answer at all: nothing of the user's is touched
        qDebug() << "getUserAllComPermissionDataWithCache: no \"success\" flag";
        co_return false;
    }
    if (!success->get<bool>()) {
        database->call<UserCompanyTable>()->deleteUser(userId);
        co_return true;
    }
    const auto info = body.find("info");
    if (info == body.end() || !info->is_object())
        throw std::invalid_argument("getUserAllComPermissionDataWithCache: \"info\" is no JSON object");
    const auto snapshot = UserAllInfoVersionEntity::fromJson(*info);
    if (!snapshot.needUpdate) co_return true;
    applyUserAllInfo(*database, userId, snapshot);
    co_return true;
}

}  // namespace data_module
