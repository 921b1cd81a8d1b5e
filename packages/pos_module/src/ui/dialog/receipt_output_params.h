#pragma once

#include "data_module/src/entity/etims_info_entity.h"
#include "data_module/src/entity/receipt_entity.h"
#include "data_module/src/vo/orders_vo.h"
#include "pos_module/src/receipt/render/official_receipt_policy.h"

#include <optional>

namespace pos_module {

// One sale's receipt as the receipt output dialogs take it: the store's template, the order with
// its form and lines, and the order's eTIMS record when there is one.
struct ReceiptOutputParams {
    std::optional<data_module::ReceiptEntity> receiptTemplate;
    data_module::OrdersVo order;
    EtimsPrintData etimsInfo;
};

}  // namespace pos_module
