/*
 * Builds a status body whose three keys are present in every case: an unset id or business number
 * becomes null, and the paid flag selects between two constants.
 */
#include "pos_module/src/api/vo/pay_online_status_vo.h"

#include <nlohmann/json.hpp>

namespace pos_module {

nlohmann::ordered_json PayOnlineStatusVo::toJson() const {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["id"] = id ? nlohmann::ordered_json(*id) : nlohmann::ordered_json(nullptr);
    body["businessNumber"] =
        businessNumber ? nlohmann::ordered_json(*businessNumber) : nlohmann::ordered_json(nullptr);
    body["confirmStatus"] = isPaid ? kConfirmedPaid : kConfirmedUnpaid;
    return body;
}

}  // namespace pos_module
