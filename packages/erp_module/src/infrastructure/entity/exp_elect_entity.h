#pragma once

#include "erp_module/src/domain/generated/base/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// One row of the expense-type choice.
struct ExpElectEntity {
    PAVU_ENTITY(ExpElectEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, name);
};

}  // namespace erp_module
