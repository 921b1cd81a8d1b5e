#include "data_module/src/entity/goods_vo.h"

#include <nlohmann/json.hpp>

namespace data_module {

namespace {

template <class T>
json::Json goodsVoValueOrNull(const std::optional<T>& value) {
    return value ? json::Json(*value) : json::Json();
}

}  // namespace

std::string sortFieldText(GoodsSortField field) {
    switch (field) {
        case GoodsSortField::sales:
            return "sales";
        case GoodsSortField::stock:
            return "stock";
        case GoodsSortField::newProducts:
            return "new";
    }
    return "sales";
}

json::Json GoodsVo::toJson() const {
    json::Json body = json::Json::object();
    body["page"] = page;
    body["size"] = 20;
    body["pageType"] = 0;
    body["category"] = json::Json::array({0});
    body["goodIdList"] = goodsVoValueOrNull(goodIdList);
    body["activityType"] = goodsVoValueOrNull(activityType);
    body["keyword"] = goodsVoValueOrNull(keyword);
    body["storeId"] = storeId;
    body["sortField"] = goodsVoValueOrNull(sortField);
    body["sortDesc"] = goodsVoValueOrNull(sortDesc);
    return body;
}

}  // namespace data_module
