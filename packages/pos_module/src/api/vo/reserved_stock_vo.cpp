#include "pos_module/src/api/vo/reserved_stock_vo.h"

#include <nlohmann/json.hpp>

namespace pos_module {

namespace {

using ReservedStockJson = nlohmann::ordered_json;

template <class T>
ReservedStockJson reservedStockValueOrNull(const std::optional<T>& value) {
    return value ? ReservedStockJson(*value) : ReservedStockJson(nullptr);
}

}  // namespace

nlohmann::ordered_json ReservedStockVo::toJson() const {
    ReservedStockJson body = ReservedStockJson::object();
    body["page"] = page;
    body["size"] = size;
    body["number"] = ReservedStockJson::array();
    body["warehouseId"] = reservedStockValueOrNull(warehouseId);
    body["type"] = reservedStockValueOrNull(type);
    body["startTime"] = reservedStockValueOrNull(startTime);
    body["endTime"] = reservedStockValueOrNull(endTime);
    body["warehouseIds"] = reservedStockValueOrNull(warehouseIds);
    body["goodSpecificsInfoId"] = reservedStockValueOrNull(goodSpecificsInfoId);
    return body;
}

}  // namespace pos_module
