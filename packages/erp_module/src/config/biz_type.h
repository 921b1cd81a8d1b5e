#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace erp_module {

// The business types whose saved documents the server may approve at once. Each area's mask in the
// business configuration holds one bit per type, numbered by the type's position in the area's list
// on the server; kBizTypePositions is that numbering (the dev server's seed masks follow it).
enum class SalesBizType { saleOutbound, saleInvoice };
enum class InventoryBizType { otherInbound, otherOutbound };
enum class FinanceBizType { receiptOrder, posReceiptOrder };

enum class BizArea { sales, inventory, finance };

struct BizTypePosition {
    BizArea area;
    std::string_view name;
    int position;
};

inline constexpr BizTypePosition kBizTypePositions[] = {
    {BizArea::sales, "saleOutbound", 0},     {BizArea::sales, "saleInvoice", 1},
    {BizArea::inventory, "otherInbound", 0}, {BizArea::inventory, "otherOutbound", 1},
    {BizArea::finance, "receiptOrder", 0},   {BizArea::finance, "posReceiptOrder", 1},
};

int bizTypePosition(SalesBizType type);
int bizTypePosition(InventoryBizType type);
int bizTypePosition(FinanceBizType type);

// Whether the mask selects the type at this position; a position outside 0..63 selects nothing.
constexpr bool maskSelects(int64_t mask, int position) {
    if (position < 0 || position >= 64) return false;
    return (static_cast<uint64_t>(mask) & (uint64_t{1} << position)) != 0;
}

}  // namespace erp_module
