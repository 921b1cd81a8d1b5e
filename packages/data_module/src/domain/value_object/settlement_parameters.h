#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace data_module {

// Whether the sale is paid in full now or partly, the rest staying due on the customer's account.
enum class RetailPaymentMode { paid, partiallyPaid };

// How an entered order discount is meant.
enum class DiscountType { percent, fixAmount };

// The settlement of a pre-sale: its deposit (no order yet), or later the balance of its order.
struct PresaleSettlementParameter {
    std::optional<int64_t> orderId;
    bool isDeposit = false;
    bool operator==(const PresaleSettlementParameter&) const = default;
};

// Paying the balance of an earlier credit sale: the figures of that order, as decimal texts.
struct RetailCreditSettlementParameter {
    std::string paidAmount = "0";        // its "paidDepositAmount"
    std::string balanceDueAmount = "0";  // its "balanceDueAmount"
    std::string totalAmount = "0";       // its "total"
    std::string discountAmount = "0";    // its "discount"
    std::string promotionDiscountAmount = "0";
    std::string taxAmount = "0";  // the sum of its lines' tax
    bool operator==(const RetailCreditSettlementParameter&) const = default;
};

// What a credit sale (or a balance payment) has paid and still owes once the order is saved.
struct RetailCreditSettlementResult {
    std::string paidAmount = "0";
    std::string balanceDueAmount = "0";
    bool isFullyPaid = false;  // the balance is exactly 0
    bool operator==(const RetailCreditSettlementResult&) const = default;
};

}  // namespace data_module
