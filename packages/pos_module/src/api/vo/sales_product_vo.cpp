#include "pos_module/src/api/vo/sales_product_vo.h"

#include <nlohmann/json.hpp>

namespace pos_module {

nlohmann::ordered_json SalesProductVo::toJson() const {
    using Json = nlohmann::ordered_json;
    Json body = Json::object();
    body["startDate"] = startDate ? Json(*startDate) : Json(nullptr);
    body["endDate"] = endDate ? Json(*endDate) : Json(nullptr);
    body["page"] = page;
    body["size"] = size;
    body["isAsc"] = isAsc;
    if (orderBy) body["orderBy"] = std::string(salesProductSortKey(*orderBy));
    return body;
}

}  // namespace pos_module
