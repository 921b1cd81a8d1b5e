#include "pos_module/src/api/vo/sales_statistics_vo.h"

#include <nlohmann/json.hpp>

namespace pos_module {

nlohmann::ordered_json SalesStatisticsVo::toJson() const {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["startDate"] = startDate;
    body["endDate"] = endDate;
    body["periodType"] = periodType;
    return body;
}

}  // namespace pos_module
