#include "pos_module/src/api/vo/reserved_stock_vo.h"

#include "zq_json_kit/src/json_or_null.h"

#include <nlohmann/json.hpp>

namespace pos_module {

nlohmann::ordered_json ReservedStockVo::toJson() const {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["page"] = page;
    body["size"] = size;
    body["number"] = nlohmann::ordered_json::array();
    body["warehouseId"] = zq_json_kit::jsonOrNull(warehouseId);
    body["type"] = zq_json_kit::jsonOrNull(type);
    body["startTime"] = zq_json_kit::jsonOrNull(startTime);
    body["endTime"] = zq_json_kit::jsonOrNull(endTime);
    body["warehouseIds"] = zq_json_kit::jsonOrNull(warehouseIds);
    body["goodSpecificsInfoId"] = zq_json_kit::jsonOrNull(goodSpecificsInfoId);
    return body;
}

}  // namespace pos_module
