#pragma once

#include "pos_module/src/api/vo/sales_product_field.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace pos_module {

// One page of the product ranking between two dates.
struct SalesProductVo {
    std::optional<std::string> startDate;
    std::optional<std::string> endDate;
    int64_t page = 1;
    int64_t size = 10;
    bool isAsc = false;
    std::optional<SalesProductField> orderBy;

    // "startDate", "endDate", "page", "size", "isAsc", and "orderBy" only when a column is chosen.
    nlohmann::ordered_json toJson() const;

    bool operator==(const SalesProductVo&) const = default;
};

}  // namespace pos_module
