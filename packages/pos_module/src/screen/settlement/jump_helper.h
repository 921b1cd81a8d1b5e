#pragma once

#include "pos_module/src/screen/settlement/retail_balance_payment_parameter.h"

#include <optional>
#include <string>
#include <vector>

namespace data_module {
struct OrderDetailEntity;
struct OrderDetailInfoList;
}  // namespace data_module

namespace pos_module {

// What the order detail hands to the settlement when its balance is paid.
class JumpHelper {
public:
    // None when the detail has no form or the form no id; absent amounts become "0".
    static std::optional<RetailBalancePaymentParameter> toRetailBalancePaymentParameter(
        const data_module::OrderDetailEntity& detail);
    // The lines' tax with the tax of their promotions' items, summed at 9 places.
    static std::string orderTaxAmount(const std::vector<data_module::OrderDetailInfoList>& lines);
};

}  // namespace pos_module
