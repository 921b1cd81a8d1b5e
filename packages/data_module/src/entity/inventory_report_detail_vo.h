#pragma once

#include "data_module/generated/json/json_value.h"

#include <cstdint>
#include <optional>
#include <string>

namespace data_module {

// One page of an inventory report's stock movements. The report sends no direction for "all"
// and leaves empty search texts unset.
struct InventoryReportDetailVo {
    std::optional<int64_t> goodsId;
    std::optional<int64_t> page;
    std::optional<int64_t> size;  // 20 as the report builds it
    std::optional<int64_t> goodStockId;
    std::optional<std::string> number;  // document number to search
    std::optional<std::string> startTime;
    std::optional<std::string> endTime;
    std::optional<std::string> type;       // movement type
    std::optional<std::string> direction;  // code of the chosen direction

    // Only the keys whose field is set; the stock id and the number each as a list of one.
    json::Json toJson() const;

    bool operator==(const InventoryReportDetailVo&) const = default;
};

}  // namespace data_module
