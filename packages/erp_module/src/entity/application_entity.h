#pragma once

#include "data_module/src/entity/application_record.h"
#include "erp_module/src/json/erp_json_field.h"

namespace erp_module {

// An application record, read by this module's converter; the data module's record of this name
// adds the user's information.
struct ApplicationEntity : data_module::ApplicationRecord {
    PAVU_ENTITY_WITH_BASE(ApplicationEntity, data_module::ApplicationRecord);
};

}  // namespace erp_module
