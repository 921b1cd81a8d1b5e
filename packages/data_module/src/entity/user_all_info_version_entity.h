#pragma once

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/application_entity.h"
#include "data_module/src/entity/enterprise_entity.h"
#include "data_module/src/entity/user_info_entity.h"

namespace data_module {

// One company of one enterprise with the user's information there and the applications open
// to the user. The user database keeps one row per entity.
struct AppUserInfoPermissionEntity {
    PAVU_ENTITY(AppUserInfoPermissionEntity);
    PAVU_FIELD(int64_t, enterpriseId) = 0;
    PAVU_FIELD(std::string, companyId);
    PAVU_REQUIRED(UserInfoEntity, userInfo);
    PAVU_FIELD(List<ApplicationEntity>, applicationVOList);
};

// The enterprises (with companies and stores) and the per-company permissions of a user.
struct UserAllInfoEntity {
    PAVU_ENTITY(UserAllInfoEntity);
    PAVU_FIELD(List<EnterpriseEntity>, eiComStoreVOList);
    PAVU_FIELD(List<AppUserInfoPermissionEntity>, comAppPermissionVOList);
};

// The answer of the organisation refresh: "data" is stored only when needUpdate is true, and
// versionCode becomes the user's new sync mark.
struct UserAllInfoVersionEntity {
    PAVU_ENTITY(UserAllInfoVersionEntity);
    PAVU_FIELD(int64_t, versionCode) = 0;
    PAVU_FIELD(bool, needUpdate) = false;
    PAVU_FIELD(Opt<UserAllInfoEntity>, data);
};

}  // namespace data_module
