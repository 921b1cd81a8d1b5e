#pragma once

#include "erp_module/src/entity/goods_attribute_reference_value_entity.h"
#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>
#include <vector>

namespace erp_module {

// One attribute group offered for goods specifications ("Color" with its values). Read leniently
// like its values: servers name its keys in several ways and put its values under one of several.
struct GoodsAttributeReferenceGroupEntity : GoodsAttributeReferenceItem {
    std::vector<GoodsAttributeReferenceValueEntity> values;  // values with a name, as listed

    // Its id under "id" or "attributeGroupId"; its name under "name", "attributeGroupName" or
    // "groupName"; the values from the first of "sub", "attributeList", "values", "children" that
    // is a list. Never throws; anything but a map reads as an empty group.
    static GoodsAttributeReferenceGroupEntity fromJson(const Json& map);
};

// The records of a list answer: the answer itself when it is a list, else the first present of
// its "data", "records", "list" and "rows" when that is a list; otherwise none.
const Json* erpLenientRecordList(const Json& answer);

}  // namespace erp_module
