#pragma once

#include "data_module/src/vo/settlement_vo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pos_module {

// Paying the remaining balance of a partly paid sale: the order and what it has paid so far.
// Amounts are decimal texts.
struct RetailBalancePaymentParameter {
    int64_t orderId = 0;
    std::optional<std::string> orderNumber;
    std::string paidAmount = "0";
    std::string balanceDueAmount = "0";
    std::string totalAmount = "0";
    std::string discountAmount = "0";
    std::string promotionDiscountAmount = "0";
    std::string taxAmount = "0";  // the tax of every line and of its promotion items
    std::vector<data_module::SettlementVo> settlements;

    bool operator==(const RetailBalancePaymentParameter&) const = default;
};

}  // namespace pos_module
