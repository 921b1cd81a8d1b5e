#pragma once

// Handlers of the account tables of the user database: each takes AppDatabase from DI (a
// request fails while none is registered), calls one table operation and answers its result.

#include "data_module/src/db/table/app/user_company_table.h"
#include "data_module/src/db/table/app/user_table.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "data_module/src/sync_worker/message_handler.h"

namespace data_module {

PAVU_SYNC_HANDLER(UserUpdateHandler, UserUpdateMessage, void);
PAVU_SYNC_HANDLER(UserUpdateInfoHandler, UserUpdateInfoMessage, void);
PAVU_SYNC_HANDLER(UserDeleteHandler, UserDeleteMessage, void);
PAVU_SYNC_HANDLER(UserQueryByNameHandler, UserQueryByNameMessage, std::optional<UserEntity>);
PAVU_SYNC_HANDLER(UserQueryExistByNameHandler, UserQueryExistByNameMessage, bool);
PAVU_SYNC_HANDLER(UserQueryByUserIdHandler, UserQueryByUserIdMessage, std::optional<UserTableVO>);
PAVU_SYNC_HANDLER(EnterpriseMutInsertHandler, EnterpriseMutInsertMessage, void);
PAVU_SYNC_HANDLER(EnterpriseSelectListByUserIdHandler, EnterpriseSelectListByUserIdMessage,
                  std::vector<EnterpriseEntity>);
PAVU_SYNC_HANDLER(CompanyMutInsertHandler, CompanyMutInsertMessage, void);
PAVU_SYNC_HANDLER(CompanySelectByEnterpriseIdHandler, CompanySelectByEnterpriseIdMessage,
                  std::vector<CompanyEntity>);
PAVU_SYNC_HANDLER(CompanySelectByEnterpriseIdsHandler, CompanySelectByEnterpriseIdsMessage,
                  std::vector<CompanyEntity>);
PAVU_SYNC_HANDLER(StoreMutInsertHandler, StoreMutInsertMessage, void);
PAVU_SYNC_HANDLER(StoreSelectByIdHandler, StoreSelectByIdMessage, std::optional<StoreEntity>);
PAVU_SYNC_HANDLER(StoreSelectByCompanyIdHandler, StoreSelectByCompanyIdMessage, std::vector<StoreEntity>);
PAVU_SYNC_HANDLER(StoreSelectByCompanyIdsHandler, StoreSelectByCompanyIdsMessage, std::vector<StoreEntity>);
PAVU_SYNC_HANDLER(UserCompanyMutInsertHandler, UserCompanyMutInsertMessage, void);
PAVU_SYNC_HANDLER(UserCompanyGetUserAllCompanyHandler, UserCompanyGetUserAllCompanyMessage,
                  std::vector<UserCompanyVO>);
PAVU_SYNC_HANDLER(UserStoreMutInsertHandler, UserStoreMutInsertMessage, void);
PAVU_SYNC_HANDLER(UserStoreGetUserAllStoreHandler, UserStoreGetUserAllStoreMessage, std::vector<int64_t>);
PAVU_SYNC_HANDLER(CompanyAppUserSelectByEnterpriseIdCompanyIdHandler,
                  CompanyAppUserSelectByEnterpriseIdCompanyIdMessage,
                  std::vector<AppUserInfoPermissionEntity>);

}  // namespace data_module
