#pragma once

namespace pos_module {

// Whether the sale is paid in full now or partly, the rest staying due on the customer's account.
enum class RetailPaymentMode { paid, partiallyPaid };

}  // namespace pos_module
