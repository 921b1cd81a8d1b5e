#pragma once

#include "data_module/src/entity/order_detail_form_entity.h"

#include <cstdint>
#include <string>

namespace data_module {

// The refund being paid: the sale with the quantities taken back on its lines.
struct RefundPaymentParameter {
    OrderDetailEntity orderDetail;
    std::string refundDate;
    bool isWholeOrder = false;  // the refund covers every line of the order
    int64_t refundType = 1;
};

}  // namespace data_module
