/*
 * Sums the money of the payment lines as Decimal values and returns text; a receipt without lines
 * totals zero.
 */
#include "erp_module/src/receipt/bloc/receive_payment_edit_state.h"

#include "core_base/src/helper/decimal.h"

namespace erp_module {

std::string ReceivePaymentEditState::paymentTotal() const {
    core_module::Decimal sum = core_module::parseDecimalOrZero("0");
    for (const auto& line : payments) sum = sum + core_module::parseDecimalOrZero(line.money);
    return core_module::decimalText(sum);
}

}  // namespace erp_module
