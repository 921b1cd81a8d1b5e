#include "pos_module/src/api/vo/reserved_stock_vo.h"

#include "pos_module/src/api/vo/json_or_null.h"

#include <nlohmann/json.hpp>

namespace pos_module {

nlohmann::ordered_json ReservedStockVo::toJson() const {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["page"] = page;
    body["size"] = size;
    body["number"] = nlohmann::ordered_json::array();
    body["warehouseId"] = jsonOrNull(warehouseId);
    body["type"] = jsonOrNull(type);
    body["startTime"] = jsonOrNull(startTime);
    body["endTime"] = jsonOrNull(endTime);
    body["warehouseIds"] = jsonOrNull(warehouseIds);
    body["goodSpecificsInfoId"] = jsonOrNull(goodSpecificsInfoId);
    return body;
}

}  // namespace pos_module
