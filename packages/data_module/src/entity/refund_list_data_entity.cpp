#include "data_module/src/entity/refund_list_data_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(RefundListDataEntity)

// The lines live outside the generic fields because "unset" and "set to none" differ here.
void RefundListDataEntity::afterRead(RefundListDataEntity& group, const json::Json& map) {
    auto it = map.find("infoList");
    if (it == map.end() || it->is_null()) return;
    group.infoList = json::codec::readList<OrderDetailInfoList>(jsonConvert(), *it);
}

void RefundListDataEntity::afterWrite(json::Json& map) const {
    map["infoList"] = json::codec::writeValue(*infoList);
}

}  // namespace data_module
