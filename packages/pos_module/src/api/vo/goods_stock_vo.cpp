/*
 * Builds the stock query's body from a fixed set of three keys, so a missing SKU travels as null
 * and the key itself stays.
 */
#include "pos_module/src/api/vo/goods_stock_vo.h"

#include <nlohmann/json.hpp>

namespace pos_module {

nlohmann::ordered_json GoodsStockVo::toJson() const {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["goodsId"] = goodsId;
    body["goodSpecificsInfoId"] =
        goodSpecificsInfoId ? nlohmann::ordered_json(*goodSpecificsInfoId) : nlohmann::ordered_json(nullptr);
    body["showAllWarehouse"] = showAllWarehouse;
    return body;
}

}  // namespace pos_module
