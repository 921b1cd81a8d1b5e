#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pos_module {

// The query of the reserved-stock records of one SKU.
struct ReservedStockVo {
    int64_t page = 1;
    int64_t size = 20;
    std::optional<int64_t> warehouseId;
    std::optional<std::string> type;
    std::optional<std::string> startTime;
    std::optional<std::string> endTime;
    std::optional<std::vector<int64_t>> warehouseIds;
    std::optional<int64_t> goodSpecificsInfoId;

    // All nine keys, unset values as null; "number" is always an empty list.
    nlohmann::ordered_json toJson() const;

    bool operator==(const ReservedStockVo&) const = default;
};

}  // namespace pos_module
