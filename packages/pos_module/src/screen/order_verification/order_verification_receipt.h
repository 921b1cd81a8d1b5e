#pragma once

#include "data_module/src/entity/order_detail_form_entity.h"
#include "data_module/src/entity/receipt_entity.h"
#include "data_module/src/vo/orders_vo.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace data_module {
struct OrderChannelDetailEntity;
}

namespace pos_module {

// A channel order's receipt: the company's sales template and the order converted to a sale.
struct OrderVerificationReceiptData {
    data_module::ReceiptEntity receiptTemplate;
    data_module::OrdersVo order;
};

// The ordinary order detail a channel order prints as.
data_module::OrderDetailEntity orderDetailOfChannelOrder(const data_module::OrderChannelDetailEntity* order);
// Nothing when the company has no sales template.
QCoro::Task<std::optional<OrderVerificationReceiptData>> buildVerificationReceiptData(
    std::optional<data_module::OrderChannelDetailEntity> order);
// The receipt preview, which prints and shares by itself, whatever `isPrint`.
QCoro::Task<> showVerificationReceipt(OrderVerificationReceiptData data, bool isPrint);

}  // namespace pos_module
