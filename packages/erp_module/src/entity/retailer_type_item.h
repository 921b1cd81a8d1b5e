#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// One choice of a visit's feedback summary.
struct RetailerTypeItem {
    PAVU_ENTITY(RetailerTypeItem);
    PAVU_FIELD(Opt<std::string>, description);  // the text shown
    PAVU_FIELD(Opt<int64_t>, key);              // the choice's value
    PAVU_FIELD(Opt<bool>, selected);
    PAVU_FIELD(Opt<std::string>, editContent);
};

}  // namespace erp_module
