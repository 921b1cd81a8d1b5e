#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/generated/json/json_value.h"

#include <cstdint>
#include <vector>

namespace data_module {

// One cart line of the reserved-stock check.
struct StockCherryVo {
    int64_t goodSpecificsInfoId = 0;
    core_module::QuantityElement nums;

    // The quantity travels as its decimal text ("2", "1.5").
    json::Json toJson() const;

    bool operator==(const StockCherryVo&) const = default;
};

// The check's body: "reqList", the lines in cart order.
json::Json stockCherryRequestBody(const std::vector<StockCherryVo>& lines);

}  // namespace data_module
