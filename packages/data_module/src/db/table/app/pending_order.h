#pragma once

#include "data_module/src/vo/orders_vo.h"

#include <cstdint>
#include <optional>
#include <string>

namespace data_module {

// One stored order waiting for upload, with the key of the row it was read from: the upload
// deletes that row, whatever the body says about its store.
struct PendingOrder {
    int64_t rowId = 0;
    std::optional<int64_t> storeId;  // the row's "store_id"
    std::string orderNo;             // the row's "order_no"
    OrdersVo order;
};

}  // namespace data_module
