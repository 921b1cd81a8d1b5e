#pragma once

namespace pos_module {

// A sale was stored or sent: the shift's figures are out of date.
struct RefreshShiftHandoverEvent {};
// An existing order was paid: the order and the refund lists are out of date.
struct RefreshOrderListEvent {};
struct RefreshRefundListEvent {};

}  // namespace pos_module
