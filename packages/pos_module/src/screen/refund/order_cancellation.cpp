/*
 * Two coroutines that ask for a cancellation first and start the refund only if it was answered;
 * closing the dialog or page ends the flow with no refund.
 */
#include "pos_module/src/screen/refund/order_cancellation.h"

namespace pos_module {

QCoro::Task<> cancelRetailOrderThenRefund(data_module::OrderDetailEntity detail, OpenRetailCancel openDialog,
                                          RefundCancelledOrder refund) {
    auto asking = openDialog(detail);
    const auto refundType = co_await std::move(asking);
    if (!refundType) co_return;
    // The dialog received its own copy, so detail is still intact and can be moved here.
    auto refunding = refund(std::move(detail), *refundType);
    co_await std::move(refunding);
}

QCoro::Task<> cancelPresaleOrderThenRefund(int64_t orderId, OpenPresaleCancel openPage,
                                           StartWholeOrderRefund refund) {
    auto asking = openPage(orderId);
    auto updated = co_await std::move(asking);
    if (!updated) co_return;
    // The order passed on is the one the page answered with.
    auto refunding = refund(std::move(updated));
    co_await std::move(refunding);
}

}  // namespace pos_module
