#pragma once

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/application_entity.h"
#include "data_module/src/entity/enterprise_entity.h"
#include "data_module/src/entity/user_entity.h"

namespace data_module {

// The record of the last completed sign-in, kept in the key-value store under "login_cache"
// (LoginCacheStore). It cannot be written without its user, enterprise, company and route.
struct LoginCacheEntity {
    PAVU_ENTITY(LoginCacheEntity);
    PAVU_REQUIRED(UserEntity, user);
    PAVU_FIELD(Opt<UserInfoEntity>, userInfo);
    PAVU_REQUIRED(EnterpriseEntity, enterprise);
    PAVU_REQUIRED(CompanyEntity, company);
    PAVU_REQUIRED(std::string, entryPath);  // "/posDashboard" or "/erp"
    PAVU_FIELD(Opt<ApplicationEntity>, application);
    PAVU_FIELD(Opt<StoreEntity>, store);
};

}  // namespace data_module
