#include "data_module/src/sync_worker/account_table_handlers.h"

#include "core_base/src/di/di.h"
#include "data_module/src/db/app_database.h"
#include "data_module/src/db/table/app/company_app_user_table.h"
#include "data_module/src/db/table/app/company_table.h"
#include "data_module/src/db/table/app/enterprise_table.h"
#include "data_module/src/db/table/app/store_table.h"
#include "data_module/src/db/table/app/user_store_table.h"
#include "data_module/src/sync_worker/message/sync_codec_impl.h"

namespace data_module {

namespace {

// The table of the registered user database; throws while none is registered.
template <class T>
std::shared_ptr<T> table() {
    return core_module::DI::get<AppDatabase>()->call<T>();
}

std::vector<std::string> accountIdTexts(const std::vector<int64_t>& ids) {
    std::vector<std::string> texts;
    for (auto id : ids) texts.push_back(std::to_string(id));
    return texts;
}

}  // namespace

QCoro::Task<> UserUpdateHandler::handle(UserUpdateMessage message) {
    table<UserTable>()->update(message.country, message.email, message.loginName, message.password,
                               message.phone, message.user);
    co_return;
}

QCoro::Task<> UserUpdateInfoHandler::handle(UserUpdateInfoMessage message) {
    table<UserTable>()->updateInfo(message.userId, message.userInfo);
    co_return;
}

QCoro::Task<> UserDeleteHandler::handle(UserDeleteMessage message) {
    table<UserTable>()->remove(message.userId);
    co_return;
}

QCoro::Task<std::optional<UserEntity>> UserQueryByNameHandler::handle(UserQueryByNameMessage message) {
    co_return table<UserTable>()->queryByName(loginMethodFromName(message.loginMethod), message.loginName,
                                              message.password);
}

QCoro::Task<bool> UserQueryExistByNameHandler::handle(UserQueryExistByNameMessage message) {
    co_return table<UserTable>()->queryExistByName(loginMethodFromName(message.loginMethod),
                                                   message.loginName);
}

QCoro::Task<std::optional<UserTableVO>> UserQueryByUserIdHandler::handle(UserQueryByUserIdMessage message) {
    co_return table<UserTable>()->queryByUserId(message.userId);
}

QCoro::Task<> EnterpriseMutInsertHandler::handle(EnterpriseMutInsertMessage message) {
    table<EnterpriseTable>()->mutInsert(message.enterprises, message.userId);
    co_return;
}

QCoro::Task<std::vector<EnterpriseEntity>> EnterpriseSelectListByUserIdHandler::handle(
    EnterpriseSelectListByUserIdMessage message) {
    co_return table<EnterpriseTable>()->queryByUserId(message.userId);
}

QCoro::Task<> CompanyMutInsertHandler::handle(CompanyMutInsertMessage message) {
    table<CompanyTable>()->mutInsert(message.companies);
    co_return;
}

QCoro::Task<std::vector<CompanyEntity>> CompanySelectByEnterpriseIdHandler::handle(
    CompanySelectByEnterpriseIdMessage message) {
    co_return table<CompanyTable>()->queryByEnterpriseId(message.enterpriseId);
}

QCoro::Task<std::vector<CompanyEntity>> CompanySelectByEnterpriseIdsHandler::handle(
    CompanySelectByEnterpriseIdsMessage message) {
    co_return table<CompanyTable>()->queryByEnterpriseIds(message.enterpriseIds);
}

QCoro::Task<> StoreMutInsertHandler::handle(StoreMutInsertMessage message) {
    table<StoreTable>()->mutInsert(message.stores, std::to_string(message.companyId), message.enterpriseId);
    co_return;
}

QCoro::Task<std::optional<StoreEntity>> StoreSelectByIdHandler::handle(StoreSelectByIdMessage message) {
    co_return table<StoreTable>()->queryById(message.storeId);
}

QCoro::Task<std::vector<StoreEntity>> StoreSelectByCompanyIdHandler::handle(
    StoreSelectByCompanyIdMessage message) {
    co_return table<StoreTable>()->selectByCompanyId(message.companyId, message.userId);
}

QCoro::Task<std::vector<StoreEntity>> StoreSelectByCompanyIdsHandler::handle(
    StoreSelectByCompanyIdsMessage message) {
    co_return table<StoreTable>()->selectByCompanyIds(accountIdTexts(message.companyIds));
}

QCoro::Task<> UserCompanyMutInsertHandler::handle(UserCompanyMutInsertMessage message) {
    table<UserCompanyTable>()->mutInsert(message.companies, message.userId);
    co_return;
}

QCoro::Task<std::vector<UserCompanyVO>> UserCompanyGetUserAllCompanyHandler::handle(
    UserCompanyGetUserAllCompanyMessage message) {
    co_return table<UserCompanyTable>()->getUserAllCompany(message.userId);
}

QCoro::Task<> UserStoreMutInsertHandler::handle(UserStoreMutInsertMessage message) {
    table<UserStoreTable>()->mutInsert(message.stores, message.userId);
    co_return;
}

QCoro::Task<std::vector<int64_t>> UserStoreGetUserAllStoreHandler::handle(
    UserStoreGetUserAllStoreMessage message) {
    co_return table<UserStoreTable>()->getUserAllStore(message.userId);
}

QCoro::Task<std::vector<AppUserInfoPermissionEntity>>
CompanyAppUserSelectByEnterpriseIdCompanyIdHandler::handle(
    CompanyAppUserSelectByEnterpriseIdCompanyIdMessage message) {
    co_return table<CompanyAppUserTable>()->selectByEnterpriseIdCompanyId(
        message.enterpriseId, std::to_string(message.companyId), message.userId);
}

}  // namespace data_module

PAVU_SYNC_CODEC(std::optional<data_module::UserTableVO>);
PAVU_SYNC_CODEC(std::vector<data_module::UserCompanyVO>);
PAVU_SYNC_CODEC(data_module::StoreEntity);  // read back by the settlement's receipt sub-number
