/*
 * Builds the JSON bodies of the ERP requests from plain structs. Each toJson fills an ordered
 * object, so keys go out in the order they are assigned and reordering the statements changes the
 * body. Unset optionals become null first; only the customer filter then drops them.
 */
#include "erp_module/src/entity/request_vo.h"

#include "data_module/src/api/map_ext.h"
#include "zq_json_kit/src/json_or_null.h"

#include <nlohmann/json.hpp>

namespace erp_module {

nlohmann::ordered_json SkuInfoVo::toJson() const {
    // Starts as an array so that no lines give [] and not null.
    auto list = nlohmann::ordered_json::array();
    for (const auto& info : skuUnitList)
        list.push_back({{"skuId", info.skuId}, {"goodUnitId", info.goodUnitId}});
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["customerId"] = customerId;
    out["skuUnitList"] = std::move(list);
    return out;
}

nlohmann::ordered_json GoodsStockVo::toJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["goodSpecificsInfoId"] = goodSpecificsInfoId;
    out["multiUnitInfoId"] = multiUnitInfoId;
    out["warehouseId"] = warehouseId;
    return out;
}

nlohmann::ordered_json SupplierListVO::toJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["page"] = page;
    out["size"] = size;
    // Stays in the body as null when there is no search text.
    out["query"] = zq_json_kit::jsonOrNull(query);
    out["id"] = id.json();
    return out;
}

nlohmann::ordered_json CustomerListVo::toJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["page"] = page;
    out["size"] = size;
    out["appQuery"] = zq_json_kit::jsonOrNull(appQuery);
    out["state"] = state.json();
    out["priceGradeId"] = zq_json_kit::jsonOrNull(priceGradeId);
    out["auditStatus"] = auditStatus.json();
    out["orderPlace"] = orderPlace.json();
    out["visit"] = visit.json();
    out["isIgnoreCustomerScope"] = zq_json_kit::jsonOrNull(isIgnoreCustomerScope);
    // Must come last, once every filter is set: a default filter is left with page 1 and size 20.
    return data_module::MapExt::removeNullValues(std::move(out));
}

nlohmann::ordered_json TaskStatusReq::toJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["comBuyerId"] = comBuyerId;
    out["mainTaskId"] = zq_json_kit::jsonOrNull(mainTaskId);
    out["mainTaskRuleId"] = zq_json_kit::jsonOrNull(mainTaskRuleId);
    out["salesmanId"] = salesmanId.json();
    return out;
}

}  // namespace erp_module
