#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// The price of a goods unit in one price grade, as the server sends it (a floating-point number).
// The data module has its own class of this name and keys.
struct SkuDataLevePriceData {
    PAVU_ENTITY(SkuDataLevePriceData);
    PAVU_FIELD(std::string, name) = "";
    PAVU_FIELD(int64_t, id) = 0;  // the price grade
    PAVU_FIELD(double, price) = 0;
};

}  // namespace erp_module
