/*
 * Builds the report query's body through one local helper that drops unset fields, with a single
 * field written outside it so that its key survives as null.
 */
#include "pos_module/src/api/vo/inventory_report_vo.h"

#include <nlohmann/json.hpp>

namespace pos_module {

nlohmann::ordered_json InventoryReportVo::toJson() const {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    // Tests only whether the optional is set: false or an empty list is still sent.
    const auto put = [&body](const char* key, const auto& value) {
        if (value) body[key] = *value;
    };
    put("page", page);
    put("size", size);
    put("showSpec", showSpec);
    body["showZeroStock"] =
        showZeroStock ? nlohmann::ordered_json(*showZeroStock) : nlohmann::ordered_json(nullptr);
    put("brandIdList", brandIdList);
    put("categoryIdList", categoryIdList);
    put("goodsNoList", goodsNoList);
    put("goodsName", goodsName);
    put("startTime", startTime);
    put("endTime", endTime);
    return body;
}

}  // namespace pos_module
