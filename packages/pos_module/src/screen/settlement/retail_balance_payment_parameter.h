#pragma once

#include "data_module/src/vo/settlement_vo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pos_module {

// Paying the remaining balance of a partly paid sale: the order and what it has paid so far.
// Amounts are decimal texts. The settlement takes its totals from here instead of the lines.
class RetailBalancePaymentParameter {
public:
    RetailBalancePaymentParameter(int64_t orderId, std::optional<std::string> orderNumber,
                                  std::string paidAmount, std::string balanceDueAmount,
                                  std::string totalAmount, std::string discountAmount,
                                  std::string promotionDiscountAmount, std::string taxAmount,
                                  std::vector<data_module::SettlementVo> settlements)
        : orderId_(orderId),
          orderNumber_(std::move(orderNumber)),
          paidAmount_(std::move(paidAmount)),
          balanceDueAmount_(std::move(balanceDueAmount)),
          totalAmount_(std::move(totalAmount)),
          discountAmount_(std::move(discountAmount)),
          promotionDiscountAmount_(std::move(promotionDiscountAmount)),
          taxAmount_(std::move(taxAmount)),
          settlements_(std::move(settlements)) {}

    // The new payments go out as a subsequent payment of this order.
    int64_t orderId() const { return orderId_; }
    // Kept by the order; a new local number is drawn only when absent.
    const std::optional<std::string>& orderNumber() const { return orderNumber_; }
    // Paid so far; the entered payments are added to it.
    const std::string& paidAmount() const { return paidAmount_; }
    // The amount to pay; the entered payments are taken from it.
    const std::string& balanceDueAmount() const { return balanceDueAmount_; }
    // The settlement's total instead of the lines' total.
    const std::string& totalAmount() const { return totalAmount_; }
    // The order discount shown instead of one computed from the lines.
    const std::string& discountAmount() const { return discountAmount_; }
    // The promotion discount shown instead of one computed from the lines.
    const std::string& promotionDiscountAmount() const { return promotionDiscountAmount_; }
    // The tax of every line and of its promotion items; the settlement's tax total.
    const std::string& taxAmount() const { return taxAmount_; }
    // The earlier payments; the order's settlement list is these followed by the new ones.
    const std::vector<data_module::SettlementVo>& settlements() const { return settlements_; }

    bool operator==(const RetailBalancePaymentParameter&) const = default;

private:
    int64_t orderId_;
    std::optional<std::string> orderNumber_;
    std::string paidAmount_;
    std::string balanceDueAmount_;
    std::string totalAmount_;
    std::string discountAmount_;
    std::string promotionDiscountAmount_;
    std::string taxAmount_;
    std::vector<data_module::SettlementVo> settlements_;
};

}  // namespace pos_module
