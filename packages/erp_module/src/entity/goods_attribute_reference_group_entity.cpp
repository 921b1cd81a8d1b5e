/*
 * Reads goods attribute groups and list answers whose keys vary, trying the candidate keys in a
 * fixed order.
 */
#include "erp_module/src/entity/goods_attribute_reference_group_entity.h"

#include "data_module/src/domain/value_object/lenient_json.h"
#include "erp_module/src/json/json_convert_content.h"

namespace erp_module {

namespace {}  // namespace

// The result points into the answer, so it is valid only while that lives unchanged.
const Json* erpLenientRecordList(const Json& answer) {
    if (answer.is_array()) return &answer;
    if (!answer.is_object()) return nullptr;
    for (const char* key : {"data", "records", "list", "rows"}) {
        const auto it = answer.find(key);
        if (it == answer.end() || it->is_null()) continue;
        // A null entry is passed over, but the first other one decides: {"data": {}, "rows": []}
        // gives nullptr.
        return it->is_array() ? &*it : nullptr;
    }
    return nullptr;
}

GoodsAttributeReferenceGroupEntity GoodsAttributeReferenceGroupEntity::fromJson(const Json& map) {
    GoodsAttributeReferenceGroupEntity group{
        GoodsAttributeReferenceItem::read(map, "attributeGroupId",
                                          {"name", "attributeGroupName", "groupName"}),
        {}};
    for (const char* key : {"sub", "attributeList", "values", "children"}) {
        const Json& list = data_module::lenient::member(map, key);
        // Here a key that is not a list is skipped and the next one tried.
        if (!list.is_array()) continue;
        for (const Json& item : list) {
            if (!item.is_object()) continue;
            auto value = GoodsAttributeReferenceValueEntity::fromJson(item);
            if (!value.name.empty()) group.values.push_back(std::move(value));
        }
        // The first list ends the search even when it is empty or yields no named value.
        break;
    }
    return group;
}

}  // namespace erp_module
