#pragma once

// What an other stock-in or stock-out line must hold before the document is saved: a quantity
// above 0 that the quantity fields can hold, and a cost that is an amount from 0 below 10^15.

#include "erp_module/src/pricing/sku_item.h"

#include <optional>
#include <vector>

namespace erp_module {

enum class OtherStockLineFault { quantityNotPositive, negativeCost, outOfRange };

struct OtherStockLineRefusal {
    std::size_t row = 0;  // counted from 0
    OtherStockLineFault fault = OtherStockLineFault::outOfRange;
    bool operator==(const OtherStockLineRefusal&) const = default;
};

std::optional<OtherStockLineFault> otherStockLineFault(const SkuItem& item);
// The first line that breaks the rules, or the document's quantity past its range.
std::optional<OtherStockLineRefusal> otherStockLinesRefusal(const std::vector<SkuItem>& items);

}  // namespace erp_module
