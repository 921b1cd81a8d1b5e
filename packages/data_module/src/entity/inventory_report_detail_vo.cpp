#include "data_module/src/entity/inventory_report_detail_vo.h"

#include <nlohmann/json.hpp>

namespace data_module {

json::Json InventoryReportDetailVo::toJson() const {
    json::Json body = json::Json::object();
    if (goodsId) body["goodsId"] = *goodsId;
    if (goodStockId) body["goodStockIdList"] = json::Json::array({*goodStockId});
    if (page) body["page"] = *page;
    if (size) body["size"] = *size;
    if (number) body["number"] = json::Json::array({*number});
    if (startTime) body["startTime"] = *startTime;
    if (endTime) body["endTime"] = *endTime;
    if (type) body["type"] = *type;
    if (direction) body["direction"] = *direction;
    return body;
}

}  // namespace data_module
