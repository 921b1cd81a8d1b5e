#include "pos_module/src/screen/refund/refund_order_classes.h"

#include "data_module/src/entity/order_detail_form_entity.h"

#include <algorithm>

namespace pos_module {
namespace {

constexpr int64_t kOrderClassCredit = 3;
constexpr int64_t kOrderClassUnfinished = 1;
constexpr int64_t kOrderClassPartiallyPaid = 1;
constexpr int64_t kOrderClassPresaleAct = 5;
constexpr int64_t kOrderClassCompleted = 2;
constexpr int64_t kOrderClassCancelled = 3;

bool orderClassOpenAndPartlyPaid(const data_module::OrderDetailForm& form) {
    return form.orderStatus == kOrderClassUnfinished && form.paymentStatus == kOrderClassPartiallyPaid;
}

}  // namespace

bool isNotYetRefundedOrder(const data_module::OrderDetailEntity& order) {
    return order.form && order.form->refundStatus == 0;
}

bool isCreditOrderWithBalance(const data_module::OrderDetailEntity& order) {
    return order.form && order.form->orderType == kOrderClassCredit &&
           orderClassOpenAndPartlyPaid(*order.form);
}

bool hasPresaleLine(const data_module::OrderDetailEntity& order) {
    return order.infoList &&
           std::any_of(order.infoList->begin(), order.infoList->end(),
                       [](const auto& line) { return line.promotionActType == kOrderClassPresaleAct; });
}

bool isPresaleOrderWithBalance(const data_module::OrderDetailEntity& order) {
    return order.form && hasPresaleLine(order) && orderClassOpenAndPartlyPaid(*order.form);
}

bool isCancelledCreditOrderWithPartPayment(const data_module::OrderDetailEntity& order) {
    return order.form && order.form->orderType == kOrderClassCredit &&
           order.form->orderStatus == kOrderClassCancelled &&
           order.form->paymentStatus == kOrderClassPartiallyPaid;
}

bool isRefundableOrder(const data_module::OrderDetailEntity& order) {
    if (!isNotYetRefundedOrder(order)) return false;
    if (hasPresaleLine(order)) return order.form->orderStatus == kOrderClassCompleted;
    return !isCreditOrderWithBalance(order);
}

bool usesRefundBalanceLayout(const data_module::OrderDetailEntity& order) {
    return isPresaleOrderWithBalance(order) || isCreditOrderWithBalance(order) ||
           isCancelledCreditOrderWithPartPayment(order);
}

}  // namespace pos_module
