#pragma once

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

}  // namespace pos_module
