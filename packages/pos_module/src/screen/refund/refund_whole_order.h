#pragma once

#include "data_module/src/domain/value_object/local_date_time.h"
#include "data_module/src/entity/order_detail_form_entity.h"
#include "pos_module/src/screen/refund/mto/mto_refund_preparation.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <optional>

namespace core_module {
class PageRouteInfo;
}

namespace pos_module {

// What the whole-order refund reaches outside itself; each empty entry takes the application's own
// (the preparation dialog, the server clock of POSRemoteConfigManager, the navigator's push).
struct WholeOrderRefundOptions {
    MtoRefundPreparationCoordinator::ShowDialog showDialog;
    std::function<data_module::LocalDateTime()> serverNow;
    std::function<void(core_module::PageRouteInfo)> push;
};

// Refunds every line of the order at its sold quantity: the made-to-order step, then the refund
// payment page with the server's date, the whole-order flag and the refund type. Nothing for an
// absent order, nor when the step is cancelled or refused.
QCoro::Task<> refundWholeOrder(std::optional<data_module::OrderDetailEntity> detail, int64_t refundType = 1,
                               WholeOrderRefundOptions options = {});

// The cancellation of an order detail with the refund type its dialog answered.
QCoro::Task<> prepareMtoRefund(std::optional<data_module::OrderDetailEntity> detail, int64_t refundType);
// The whole-order refund of a cancelled pre-sale order: refund type 1.
QCoro::Task<> startWholeOrderRefund(std::optional<data_module::OrderDetailEntity> detail);

}  // namespace pos_module
