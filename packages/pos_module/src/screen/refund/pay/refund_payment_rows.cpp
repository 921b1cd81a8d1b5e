/*
 * Reads the refund payment bloc or its state on each call and packs the result for the payment
 * layouts, keeping nothing itself.
 */
#include "pos_module/src/screen/refund/pay/refund_payment_rows.h"

#include "pos_module/src/screen/refund/pay/refund_pay_bloc.h"
#include "pos_module/src/screen/refund/view/default_payment_view.h"

namespace pos_module {

DefaultPaymentView* refundOriginalPaymentsView(const RefundPayBloc& bloc) {
    const auto& aggregate = bloc.aggregate();
    auto settlements = aggregate.originalSettlements();
    if (!aggregate.isOriginalPayment() || settlements.empty()) return nullptr;
    const auto& form = bloc.param().orderDetail.form;
    // The view is made without a parent, so the caller must place it in a widget tree or delete
    // it. A sale without a form gives no change amount.
    return new DefaultPaymentView(
        {.entries = std::move(settlements), .changeAmount = form ? form->changeAmount : std::nullopt});
}

RefundPointsCard::Params refundPointsOf(const RefundPayState& state, bool mobile) {
    return {.earnedPointsRefunded = state.earnedPointsRefunded,
            .redeemedPointsRefunded = state.redeemedPointsRefunded,
            .redeemedPointsAmount = state.redeemedPointsAmount,
            .mobile = mobile};
}

}  // namespace pos_module
