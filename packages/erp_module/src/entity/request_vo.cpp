#include "erp_module/src/entity/request_vo.h"

#include "data_module/src/api/map_ext.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {
template <class T>
nlohmann::ordered_json requestVoOrNull(const std::optional<T>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}
nlohmann::ordered_json requestVoOrNull(const zq_json_kit::JsonValue& value) {
    return value.json();
}
}  // namespace

nlohmann::ordered_json SkuInfoVo::toJson() const {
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
    out["query"] = requestVoOrNull(query);
    out["id"] = requestVoOrNull(id);
    return out;
}

nlohmann::ordered_json CustomerListVo::toJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["page"] = page;
    out["size"] = size;
    out["appQuery"] = requestVoOrNull(appQuery);
    out["state"] = requestVoOrNull(state);
    out["priceGradeId"] = requestVoOrNull(priceGradeId);
    out["auditStatus"] = requestVoOrNull(auditStatus);
    out["orderPlace"] = requestVoOrNull(orderPlace);
    out["visit"] = requestVoOrNull(visit);
    out["isIgnoreCustomerScope"] = requestVoOrNull(isIgnoreCustomerScope);
    return data_module::MapExt::removeNullValues(std::move(out));
}

nlohmann::ordered_json TaskStatusReq::toJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["comBuyerId"] = comBuyerId;
    out["mainTaskId"] = requestVoOrNull(mainTaskId);
    out["mainTaskRuleId"] = requestVoOrNull(mainTaskRuleId);
    out["salesmanId"] = requestVoOrNull(salesmanId);
    return out;
}

}  // namespace erp_module
