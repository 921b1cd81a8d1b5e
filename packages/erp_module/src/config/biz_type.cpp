/*
 * Turns a business type into its bit position by looking up its area and name in
 * kBizTypePositions.
 */
#include "erp_module/src/config/biz_type.h"

namespace erp_module {

namespace {
// The area must match too, because positions repeat between areas: saleInvoice and otherOutbound
// are both 1. The names passed below must equal the table's spelling, or the result is -1.
int bizTypePositionOf(BizArea area, std::string_view name) {
    for (const auto& entry : kBizTypePositions)
        if (entry.area == area && entry.name == name) return entry.position;
    return -1;  // not in the table: selects nothing
}
}  // namespace

int bizTypePosition(SalesBizType type) {
    return bizTypePositionOf(BizArea::sales,
                             type == SalesBizType::saleOutbound ? "saleOutbound" : "saleInvoice");
}

int bizTypePosition(InventoryBizType type) {
    return bizTypePositionOf(BizArea::inventory,
                             type == InventoryBizType::otherInbound ? "otherInbound" : "otherOutbound");
}

int bizTypePosition(FinanceBizType type) {
    return bizTypePositionOf(BizArea::finance,
                             type == FinanceBizType::receiptOrder ? "receiptOrder" : "posReceiptOrder");
}

}  // namespace erp_module
