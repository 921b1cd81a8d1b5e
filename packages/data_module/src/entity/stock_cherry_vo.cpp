#include "data_module/src/entity/stock_cherry_vo.h"

#include <nlohmann/json.hpp>

namespace data_module {

json::Json StockCherryVo::toJson() const {
    json::Json line = json::Json::object();
    line["goodSpecificsInfoId"] = goodSpecificsInfoId;
    line["nums"] = nums.toJson();  // the decimal text
    return line;
}

json::Json stockCherryRequestBody(const std::vector<StockCherryVo>& lines) {
    json::Json list = json::Json::array();
    for (const auto& line : lines) list.push_back(line.toJson());
    json::Json body = json::Json::object();
    body["reqList"] = std::move(list);
    return body;
}

}  // namespace data_module
