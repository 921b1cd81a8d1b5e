#pragma once

#include <cstdint>
#include <optional>

namespace pos_module {

// Whose stock movements are shown: the narrow list passes the goods, the desk table the stock row.
struct InventoryReportParameter {
    std::optional<int64_t> goodsId;
    std::optional<int64_t> goodStockId;
    bool operator==(const InventoryReportParameter&) const = default;
};

}  // namespace pos_module
