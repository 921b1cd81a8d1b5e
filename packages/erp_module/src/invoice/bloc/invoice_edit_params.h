#pragma once

#include "erp_module/src/entity/invoice_info_entity.h"

#include <cstdint>
#include <variant>

namespace erp_module {

// The invoice editor on a saved invoice.
struct InvoiceEditIdParams {
    int64_t id = 0;
};

// The invoice editor on the invoice the server prepared from a sales order or a delivery.
struct InvoiceEditFromOrderParams {
    InvoiceInfoEntity invoiceInfo;
};

using InvoiceEditParams = std::variant<InvoiceEditIdParams, InvoiceEditFromOrderParams>;

}  // namespace erp_module
