#pragma once

#include <functional>
#include <optional>

namespace data_module {
struct OrderDetailEntity;
}

namespace pos_module {

// The kinds of chosen order the refund screens tell apart; the panel and the cubit's checks read
// the same ones.
// Nothing of it is refunded yet: a head with refund status 0.
bool isNotYetRefundedOrder(const data_module::OrderDetailEntity& order);
// A credit sale still being paid: order type 3, unfinished, partially paid.
bool isCreditOrderWithBalance(const data_module::OrderDetailEntity& order);
// A pre-sale order still being paid: a pre-sale line, unfinished, partially paid.
bool isPresaleOrderWithBalance(const data_module::OrderDetailEntity& order);
// Any pre-sale line (promotion kind 5).
bool hasPresaleLine(const data_module::OrderDetailEntity& order);
// A credit sale cancelled after a part payment: order type 3, cancelled, partially paid.
bool isCancelledCreditOrderWithPartPayment(const data_module::OrderDetailEntity& order);
// What may be refunded: a pre-sale order once completed and not refunded; any other order not
// refunded and not a credit sale still being paid.
bool isRefundableOrder(const data_module::OrderDetailEntity& order);
// The totals read paid and due amounts: an order still being paid, or a cancelled part-paid credit sale.
bool usesRefundBalanceLayout(const data_module::OrderDetailEntity& order);

// A button's step by the order shown when it is pressed: the pre-sale one for a pre-sale order still
// being paid, the retail one for any other order or none.
using ShownOrderDetail = std::function<const std::optional<data_module::OrderDetailEntity>&()>;
std::function<void()> presaleOrRetail(ShownOrderDetail shown, std::function<void()> presale,
                                      std::function<void()> retail);

}  // namespace pos_module
