/*
 * Translates between SaleOrderStatus and the server's numbers by searching one table in both
 * directions, so the two functions stay each other's inverse for the statuses listed.
 */
#include "erp_module/src/entity/sale_order_status.h"

#include <array>
#include <utility>

namespace erp_module {

namespace {

// A new status needs its own row and a larger array size. A size raised without a row leaves a
// zeroed entry, which would make code 0 read as pendingApproval.
constexpr std::array<std::pair<SaleOrderStatus, int64_t>, 5> kSaleOrderStatusCodes{{
    {SaleOrderStatus::pendingApproval, 5},
    {SaleOrderStatus::approved, 10},
    {SaleOrderStatus::manualClose, 15},
    {SaleOrderStatus::closed, 20},
    {SaleOrderStatus::voided, 25},
}};

}  // namespace

int64_t saleOrderStatusCode(SaleOrderStatus status) {
    for (const auto& [value, code] : kSaleOrderStatusCodes)
        if (value == status) return code;
    // Reached only by a status without a row; 0 is no listed code, so it reads back as none.
    return 0;
}

std::optional<SaleOrderStatus> saleOrderStatusOf(std::optional<int64_t> code) {
    if (!code) return std::nullopt;
    for (const auto& [value, known] : kSaleOrderStatusCodes)
        if (known == *code) return value;
    return std::nullopt;
}

}  // namespace erp_module
