/*
 * Builds the request body for one page of the receiving list; unset filters are sent as null
 * instead of being left out.
 */
#include "data_module/src/entity/receipt_list_vo.h"

#include "core_base/src/helper/app_date_format.h"

#include <nlohmann/json.hpp>

#include <QDateTime>

namespace data_module {

namespace {

json::Json receiptListDateTime(const std::optional<QDateTime>& moment) {
    if (!moment) return json::Json();
    return core_module::formatAs(*moment, core_module::AppDateFormat::format6).toStdString();
}

}  // namespace

json::Json ReceiptListVo::toJson() const {
    json::Json body = json::Json::object();
    body["page"] = page;
    body["size"] = size;
    body["isAPPOrPcRequest"] = true;
    // The number "A1" becomes ["A1"].
    body["number"] = json::Json::array({number ? json::Json(*number) : json::Json()});
    // Tests for presence, not for a nonzero code: submitted is sent as 0 and draft as -1.
    body["examine"] = status ? json::Json(code(*status)) : json::Json();
    // Each bound is set on its own, so a range may be open at either end.
    body["startTime"] =
        receiptListDateTime(startDate ? std::optional(startDate->startOfDay()) : std::nullopt);
    body["endTime"] = receiptListDateTime(endDate ? std::optional(endDate->endOfDay()) : std::nullopt);
    return body;
}

}  // namespace data_module
