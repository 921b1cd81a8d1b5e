#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>

namespace pos_module {

// The stock of one goods per warehouse: of one SKU, or of all of them when none is given.
struct GoodsStockVo {
    int64_t goodsId = 0;
    std::optional<int64_t> goodSpecificsInfoId;
    bool showAllWarehouse = false;

    // "goodsId", "goodSpecificsInfoId" (null when none), "showAllWarehouse".
    nlohmann::ordered_json toJson() const;

    bool operator==(const GoodsStockVo&) const = default;
};

}  // namespace pos_module
