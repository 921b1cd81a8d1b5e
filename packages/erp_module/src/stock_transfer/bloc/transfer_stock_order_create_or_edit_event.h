#pragma once

#include <cstdint>

namespace erp_module {

// On EventHub after a transfer order was saved or changed its state: the list reloads, a detail
// of the same order reloads it.
struct TransferStockOrderCreateOrEditEvent {
    int64_t id = 0;
    bool operator==(const TransferStockOrderCreateOrEditEvent&) const = default;
};

}  // namespace erp_module
