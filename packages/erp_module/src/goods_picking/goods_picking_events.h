#pragma once
// The goods picker's event-bus events: the lines it confirms, heard by the editor that opened it.
#include "erp_module/src/pricing/sku_item.h"

#include <cstdint>
#include <vector>

namespace erp_module {

// Heard from the goods picker: the confirmed lines, for the editor whose token opened it.
struct SalesOrdersGoodsListConfirmSuccessEvent {
    std::vector<SkuItem> skuList;
    uint64_t ownerToken = 0;
    bool operator==(const SalesOrdersGoodsListConfirmSuccessEvent&) const = default;
};

// Heard from the cart list of the goods picker: the lines confirmed there.
struct SalesOrdersCartListConfirmSuccessEvent {
    std::vector<SkuItem> skuList;
    bool operator==(const SalesOrdersCartListConfirmSuccessEvent&) const = default;
};

}  // namespace erp_module
