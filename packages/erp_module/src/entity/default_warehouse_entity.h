#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// The signed-in user's default warehouse.
struct DefaultWarehouseEntity {
    PAVU_ENTITY(DefaultWarehouseEntity);
    PAVU_FIELD(Opt<int64_t>, defaultWhId);
    PAVU_FIELD(Opt<std::string>, defaultWhName);
};

}  // namespace erp_module
