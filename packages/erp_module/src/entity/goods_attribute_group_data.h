#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// One specification value a goods item offers.
struct GoodsGroupAttributeData {
    PAVU_ENTITY(GoodsGroupAttributeData);
    PAVU_FIELD(int64_t, id) = 0;
    PAVU_FIELD(std::string, name) = "";
    PAVU_FIELD(bool, disabled) = false;
};

// One specification group of a goods item with its values.
struct GoodsAttributeGroupData {
    PAVU_ENTITY(GoodsAttributeGroupData);
    PAVU_FIELD(int64_t, attributeGroupId) = 0;
    PAVU_FIELD(std::string, attributeGroupName) = "";
    PAVU_FIELD(List<GoodsGroupAttributeData>, attributeList);
};

}  // namespace erp_module
