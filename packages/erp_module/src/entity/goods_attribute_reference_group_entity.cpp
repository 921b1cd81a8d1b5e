#include "erp_module/src/entity/goods_attribute_reference_group_entity.h"

#include "data_module/src/domain/value_object/lenient_json.h"
#include "erp_module/src/json/json_convert_content.h"

namespace erp_module {

namespace {}  // namespace

const Json* erpLenientRecordList(const Json& answer) {
    if (answer.is_array()) return &answer;
    if (!answer.is_object()) return nullptr;
    for (const char* key : {"data", "records", "list", "rows"}) {
        const auto it = answer.find(key);
        if (it == answer.end() || it->is_null()) continue;
        return it->is_array() ? &*it : nullptr;
    }
    return nullptr;
}

GoodsAttributeReferenceGroupEntity GoodsAttributeReferenceGroupEntity::fromJson(const Json& map) {
    GoodsAttributeReferenceGroupEntity group;
    group.id =
        attributeWholeNumber(data_module::lenient::member(map, "id"))
            .value_or(
                attributeWholeNumber(data_module::lenient::member(map, "attributeGroupId")).value_or(0));
    for (const char* key : {"name", "attributeGroupName", "groupName"}) {
        const Json& name = data_module::lenient::member(map, key);
        if (name.is_null()) continue;
        group.name = textForm(name);
        break;
    }
    group.disabled = data_module::lenient::member(map, "disabled") == Json(true) ||
                     data_module::lenient::member(map, "state") == Json(false);
    for (const char* key : {"sub", "attributeList", "values", "children"}) {
        const Json& list = data_module::lenient::member(map, key);
        if (!list.is_array()) continue;
        for (const Json& item : list) {
            if (!item.is_object()) continue;
            auto value = GoodsAttributeReferenceValueEntity::fromJson(item);
            if (!value.name.empty()) group.values.push_back(std::move(value));
        }
        break;
    }
    return group;
}

}  // namespace erp_module
