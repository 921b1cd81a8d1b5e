#include "pos_module/src/api/vo/product_page_vo.h"

#include <nlohmann/json.hpp>

namespace pos_module {

nlohmann::ordered_json ProductPageVo::toJson() const {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["page"] = page;
    body["size"] = size;
    body["pageType"] = pageType;
    body["storeId"] = storeId;
    return body;
}

}  // namespace pos_module
