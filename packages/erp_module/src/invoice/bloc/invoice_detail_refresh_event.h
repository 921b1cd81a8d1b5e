#pragma once

#include <cstdint>

namespace erp_module {

// On EventHub: the invoice of this id was saved; its open detail reloads the invoice.
struct InvoiceDetailRefreshEvent {
    int64_t id = 0;
    bool operator==(const InvoiceDetailRefreshEvent&) const = default;
};

}  // namespace erp_module
