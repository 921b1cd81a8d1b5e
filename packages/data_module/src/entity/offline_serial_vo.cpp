#include "data_module/src/entity/offline_serial_vo.h"

#include <nlohmann/json.hpp>

#include <string_view>
#include <unordered_set>

namespace data_module {

namespace {

json::Json offlineSerialFilterList(const std::optional<std::vector<std::string>>& filterSet) {
    if (!filterSet) return json::Json();
    json::Json list = json::Json::array();
    // a set of thousands (the serials of every open cart) is looked up in a hash, not the list
    std::unordered_set<std::string_view> seen;
    seen.reserve(filterSet->size());
    for (const auto& number : *filterSet) {
        if (seen.insert(number).second) list.push_back(number);
    }
    return list;
}

}  // namespace

json::Json OfflineSerialVo::toJson() const {
    json::Json body = json::Json::object();
    body["storeId"] = storeId;
    body["spuId"] = spuId ? json::Json(*spuId) : json::Json();
    body["skuId"] = skuId ? json::Json(*skuId) : json::Json();
    body["filterSet"] = offlineSerialFilterList(filterSet);
    body["page"] = page;
    body["size"] = size;
    body["keyword"] = keyword ? json::Json(*keyword) : json::Json();
    return body;
}

}  // namespace data_module
