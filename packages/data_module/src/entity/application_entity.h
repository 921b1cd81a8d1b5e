#pragma once

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/user_info_entity.h"

namespace data_module {

// An application open to the user in a company; texts keyed by language code.
struct ApplicationEntity {
    PAVU_ENTITY(ApplicationEntity);
    PAVU_FIELD(int64_t, id) = 0;
    PAVU_FIELD(std::string, name);
    PAVU_FIELD(std::string, logoImage);
    PAVU_FIELD(std::string, description);
    PAVU_FIELD(int64_t, status) = 0;
    PAVU_FIELD(int64_t, price) = 0;
    PAVU_FIELD(int64_t, createUserId) = 0;
    PAVU_FIELD(int64_t, modifyUserId) = 0;
    PAVU_FIELD(std::string, gmtCreate);
    PAVU_FIELD(std::string, gmtModified);
    PAVU_FIELD(std::string, modifyUserName);
    PAVU_FIELD(std::string, createUserName);
    PAVU_FIELD(std::string, zh);
    PAVU_FIELD(std::string, fr);
    PAVU_FIELD(std::string, pt);
    PAVU_FIELD(std::string, en);
    PAVU_FIELD(std::string, ha);
    PAVU_FIELD(std::string, sw);
    PAVU_FIELD(int64_t, systemType) = 0;
    PAVU_FIELD(Opt<UserInfoEntity>, userInfo);
};

}  // namespace data_module
