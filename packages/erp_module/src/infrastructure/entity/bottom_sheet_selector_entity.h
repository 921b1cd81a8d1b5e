#pragma once

#include "erp_module/src/domain/generated/base/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// One row of the generic choice sheets (fund accounts, retail stores).
struct BottomSheetSelectorEntity {
    PAVU_ENTITY(BottomSheetSelectorEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<std::string>, number);
    PAVU_FIELD(Opt<bool>, state);
    PAVU_FIELD(JsonValue, warehouseType);
};

}  // namespace erp_module
