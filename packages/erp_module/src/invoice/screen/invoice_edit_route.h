#pragma once

#include "core_module/src/router/route.h"
#include "core_module/src/router/route_args.h"
#include "erp_module/src/entity/invoice_info_entity.h"
#include "erp_module/src/invoice/bloc/invoice_edit_params.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace erp_module {

// The invoice editor on an invoice built from a sales order, or on the saved invoice `editId`.
struct InvoiceEditRouteArgs : core_module::NamedRouteArgs<"InvoiceEditRouteArgs", false> {
    InvoiceInfoEntity fromOrder;
    std::optional<int64_t> editId;
    QString toString() const override;
    // The saved invoice when there is an editId, else the prepared one.
    InvoiceEditParams params() const;
};

}  // namespace erp_module
