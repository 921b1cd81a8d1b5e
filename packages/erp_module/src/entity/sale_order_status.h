#pragma once

#include <cstdint>
#include <optional>

namespace erp_module {

// The status of a sales order, in the order the filters list them.
enum class SaleOrderStatus { pendingApproval, approved, manualClose, closed, voided };

// The server's code of a status ("orderStatus" of records, "orderStatusList" of list queries).
int64_t saleOrderStatusCode(SaleOrderStatus status);
// The status of a server code; none for any other number and for an absent one.
std::optional<SaleOrderStatus> saleOrderStatusOf(std::optional<int64_t> code);

}  // namespace erp_module
