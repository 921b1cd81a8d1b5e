#pragma once

// Handlers of the account tables of the user database: each takes AppDatabase from DI (a
// request fails while none is registered), calls one table operation and answers its result.

#include "data_module/src/db/table/app/user_company_table.h"
#include "data_module/src/db/table/app/user_table.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "data_module/src/sync_worker/message_handler.h"

namespace data_module {

class UserUpdateHandler : public AbsMessageHandler<UserUpdateMessage> {
public:
    QCoro::Task<> handle(UserUpdateMessage message) override;
};

class UserUpdateInfoHandler : public AbsMessageHandler<UserUpdateInfoMessage> {
public:
    QCoro::Task<> handle(UserUpdateInfoMessage message) override;
};

class UserDeleteHandler : public AbsMessageHandler<UserDeleteMessage> {
public:
    QCoro::Task<> handle(UserDeleteMessage message) override;
};

class UserQueryByNameHandler : public AbsMessageHandler<UserQueryByNameMessage, std::optional<UserEntity>> {
public:
    QCoro::Task<std::optional<UserEntity>> handle(UserQueryByNameMessage message) override;
};

class UserQueryExistByNameHandler : public AbsMessageHandler<UserQueryExistByNameMessage, bool> {
public:
    QCoro::Task<bool> handle(UserQueryExistByNameMessage message) override;
};

class UserQueryByUserIdHandler
    : public AbsMessageHandler<UserQueryByUserIdMessage, std::optional<UserTableVO>> {
public:
    QCoro::Task<std::optional<UserTableVO>> handle(UserQueryByUserIdMessage message) override;
};

class EnterpriseMutInsertHandler : public AbsMessageHandler<EnterpriseMutInsertMessage> {
public:
    QCoro::Task<> handle(EnterpriseMutInsertMessage message) override;
};

class EnterpriseSelectListByUserIdHandler
    : public AbsMessageHandler<EnterpriseSelectListByUserIdMessage, std::vector<EnterpriseEntity>> {
public:
    QCoro::Task<std::vector<EnterpriseEntity>> handle(EnterpriseSelectListByUserIdMessage message) override;
};

class CompanyMutInsertHandler : public AbsMessageHandler<CompanyMutInsertMessage> {
public:
    QCoro::Task<> handle(CompanyMutInsertMessage message) override;
};

class CompanySelectByEnterpriseIdHandler
    : public AbsMessageHandler<CompanySelectByEnterpriseIdMessage, std::vector<CompanyEntity>> {
public:
    QCoro::Task<std::vector<CompanyEntity>> handle(CompanySelectByEnterpriseIdMessage message) override;
};

class CompanySelectByEnterpriseIdsHandler
    : public AbsMessageHandler<CompanySelectByEnterpriseIdsMessage, std::vector<CompanyEntity>> {
public:
    QCoro::Task<std::vector<CompanyEntity>> handle(CompanySelectByEnterpriseIdsMessage message) override;
};

class StoreMutInsertHandler : public AbsMessageHandler<StoreMutInsertMessage> {
public:
    QCoro::Task<> handle(StoreMutInsertMessage message) override;
};

class StoreSelectByIdHandler : public AbsMessageHandler<StoreSelectByIdMessage, std::optional<StoreEntity>> {
public:
    QCoro::Task<std::optional<StoreEntity>> handle(StoreSelectByIdMessage message) override;
};

class StoreSelectByCompanyIdHandler
    : public AbsMessageHandler<StoreSelectByCompanyIdMessage, std::vector<StoreEntity>> {
public:
    QCoro::Task<std::vector<StoreEntity>> handle(StoreSelectByCompanyIdMessage message) override;
};

class StoreSelectByCompanyIdsHandler
    : public AbsMessageHandler<StoreSelectByCompanyIdsMessage, std::vector<StoreEntity>> {
public:
    QCoro::Task<std::vector<StoreEntity>> handle(StoreSelectByCompanyIdsMessage message) override;
};

class UserCompanyMutInsertHandler : public AbsMessageHandler<UserCompanyMutInsertMessage> {
public:
    QCoro::Task<> handle(UserCompanyMutInsertMessage message) override;
};

class UserCompanyGetUserAllCompanyHandler
    : public AbsMessageHandler<UserCompanyGetUserAllCompanyMessage, std::vector<UserCompanyVO>> {
public:
    QCoro::Task<std::vector<UserCompanyVO>> handle(UserCompanyGetUserAllCompanyMessage message) override;
};

class UserStoreMutInsertHandler : public AbsMessageHandler<UserStoreMutInsertMessage> {
public:
    QCoro::Task<> handle(UserStoreMutInsertMessage message) override;
};

class UserStoreGetUserAllStoreHandler
    : public AbsMessageHandler<UserStoreGetUserAllStoreMessage, std::vector<int64_t>> {
public:
    QCoro::Task<std::vector<int64_t>> handle(UserStoreGetUserAllStoreMessage message) override;
};

class CompanyAppUserSelectByEnterpriseIdCompanyIdHandler
    : public AbsMessageHandler<CompanyAppUserSelectByEnterpriseIdCompanyIdMessage,
                               std::vector<AppUserInfoPermissionEntity>> {
public:
    QCoro::Task<std::vector<AppUserInfoPermissionEntity>> handle(
        CompanyAppUserSelectByEnterpriseIdCompanyIdMessage message) override;
};

}  // namespace data_module
