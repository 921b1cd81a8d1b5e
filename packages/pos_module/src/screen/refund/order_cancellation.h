#pragma once

#include "data_module/src/entity/order_detail_form_entity.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <optional>

namespace pos_module {

// The dialog of a retail order's cancellation: the refund type chosen, none when it is closed.
using OpenRetailCancel = std::function<QCoro::Task<std::optional<int64_t>>(data_module::OrderDetailEntity)>;
// The whole-order refund of a cancelled retail order with the refund type its dialog answered.
using RefundCancelledOrder =
    std::function<QCoro::Task<>(std::optional<data_module::OrderDetailEntity>, int64_t refundType)>;
// The page of a pre-sale order's cancellation: the order as cancelled, none when it is closed.
using OpenPresaleCancel =
    std::function<QCoro::Task<std::optional<data_module::OrderDetailEntity>>(int64_t orderId)>;
// The whole-order refund of a cancelled pre-sale order.
using StartWholeOrderRefund = std::function<QCoro::Task<>(std::optional<data_module::OrderDetailEntity>)>;

// The retail order's cancellation dialog, then its whole-order refund with the type chosen.
QCoro::Task<> cancelRetailOrderThenRefund(data_module::OrderDetailEntity detail, OpenRetailCancel openDialog,
                                          RefundCancelledOrder refund);
// The pre-sale order's cancellation page, then the whole-order refund of the order it answered.
QCoro::Task<> cancelPresaleOrderThenRefund(int64_t orderId, OpenPresaleCancel openPage,
                                           StartWholeOrderRefund refund);

}  // namespace pos_module
