/*
 * Sorts orders into the kinds the refund screens treat differently, from the codes on the order's
 * form and the promotion kind of its lines. The broader tests are built from the narrower ones.
 * Without a form every test but the pre-sale line one is false, which also guards the reads of the
 * form.
 */
#include "pos_module/src/screen/refund/refund_order_classes.h"

#include "data_module/src/entity/order_detail_form_entity.h"
#include "pos_module/src/helper/utils/order_codes.h"

#include <algorithm>

namespace pos_module {
namespace {

bool orderClassOpenAndPartlyPaid(const data_module::OrderDetailForm& form) {
    return form.orderStatus == order_code::kUnfinishedOrder && form.paymentStatus == order_code::kPartlyPaid;
}

}  // namespace

bool isNotYetRefundedOrder(const data_module::OrderDetailEntity& order) {
    return order.form && order.form->refundStatus == 0;
}

bool isCreditOrderWithBalance(const data_module::OrderDetailEntity& order) {
    return order.form && order.form->orderType == order_code::kCreditOrder &&
           orderClassOpenAndPartlyPaid(*order.form);
}

bool hasPresaleLine(const data_module::OrderDetailEntity& order) {
    return order.infoList &&
           std::any_of(order.infoList->begin(), order.infoList->end(),
                       [](const auto& line) { return line.promotionActType == order_code::kPresaleLine; });
}

bool isPresaleOrderWithBalance(const data_module::OrderDetailEntity& order) {
    return order.form && hasPresaleLine(order) && orderClassOpenAndPartlyPaid(*order.form);
}

bool isCancelledCreditOrderWithPartPayment(const data_module::OrderDetailEntity& order) {
    return order.form && order.form->orderType == order_code::kCreditOrder &&
           order.form->orderStatus == order_code::kCancelledOrder &&
           order.form->paymentStatus == order_code::kPartlyPaid;
}

bool isRefundableOrder(const data_module::OrderDetailEntity& order) {
    if (!isNotYetRefundedOrder(order)) return false;
    // The form is known to exist here, since the first check fails without one. A pre-sale line
    // decides alone: an unrefunded cancelled order is refused with such a line but accepted
    // without one.
    if (hasPresaleLine(order)) return order.form->orderStatus == order_code::kCompletedOrder;
    return !isCreditOrderWithBalance(order);
}

bool usesRefundBalanceLayout(const data_module::OrderDetailEntity& order) {
    return isPresaleOrderWithBalance(order) || isCreditOrderWithBalance(order) ||
           isCancelledCreditOrderWithPartPayment(order);
}

std::function<void()> presaleOrRetail(ShownOrderDetail shown, std::function<void()> presale,
                                      std::function<void()> retail) {
    return [shown = std::move(shown), presale = std::move(presale), retail = std::move(retail)] {
        // The order is fetched at each press, not when the button is wired, so a later selection
        // counts. With no order the retail step runs.
        const auto& order = shown();
        if (order && isPresaleOrderWithBalance(*order))
            presale();
        else
            retail();
    };
}

}  // namespace pos_module
