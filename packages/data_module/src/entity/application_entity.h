#pragma once

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/application_record.h"
#include "data_module/src/entity/user_info_entity.h"

namespace data_module {

// An application open to the user in a company, with the user's information last.
struct ApplicationEntity : ApplicationRecord {
    PAVU_ENTITY_AFTER_BASE(ApplicationEntity, ApplicationRecord);
    PAVU_FIELD(Opt<UserInfoEntity>, userInfo);
};

}  // namespace data_module
