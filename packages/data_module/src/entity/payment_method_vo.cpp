/*
 * Builds the request body for one store's payment totals, with fixed paging.
 */
#include "data_module/src/entity/payment_method_vo.h"

#include <nlohmann/json.hpp>

namespace data_module {

json::Json PaymentMethodVo::toJson() const {
    json::Json body = json::Json::object();
    body["page"] = 1;
    body["size"] = 100;
    body["storeGroup"] = true;
    body["startTime"] = startTime;
    body["endTime"] = endTime;
    // The id is wrapped in a list: storeId 7 goes out as [7].
    body["storeId"] = json::Json::array({storeId});
    return body;
}

}  // namespace data_module
