#pragma once

// What the sales order detail hands the editors it opens. Their pages come with later changes:
// until then these carry the least the editors need, under the argument classes' names.

#include "core_module/src/router/route.h"
#include "erp_module/src/entity/invoice_info_entity.h"
#include "erp_module/src/entity/sale_detail_info_entity.h"
#include "erp_module/src/invoice/bloc/invoice_edit_params.h"
#include "erp_module/src/sales_order/vo/sales_orders_parameter.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace erp_module {

// The sales order editor opened on a saved order.
struct SalesOrdersCreationRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "SalesOrdersCreationRouteArgs";
    static constexpr bool kHasDefault = false;
    SalesOrdersParameter param;
    std::optional<QString> key;
    QString className() const override { return kClassName; }
    QString toString() const override;
};

// The delivery order editor on a delivery order built from a sales order, or on a saved delivery
// order (editId).
struct DeliveryCreationRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "DeliveryCreationRouteArgs";
    static constexpr bool kHasDefault = false;
    SaleDetailInfoEntity association;
    std::optional<int64_t> editId;
    std::optional<QString> key;
    QString className() const override { return kClassName; }
    QString toString() const override;
};

// The invoice editor on an invoice built from a sales order, or on the saved invoice `editId`.
struct InvoiceEditRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "InvoiceEditRouteArgs";
    static constexpr bool kHasDefault = false;
    InvoiceInfoEntity fromOrder;
    std::optional<int64_t> editId;
    std::optional<QString> key;
    QString className() const override { return kClassName; }
    QString toString() const override;
    // The saved invoice when there is an editId, else the prepared one.
    InvoiceEditParams params() const;
};

// The editor's panel for a loaded order: every field from the order's record and lines, the
// saved rate and magnification carried beside the rate of one unit.
SalesOrdersEditing salesOrdersEditingOf(const SaleDetailInfoEntity& detail);

// The rate a saved document was made with, as a custom operation that saves its own values back.
ExChangeRateCustomOperation savedDocumentRateOperation(const SaleRecordEntity& form);

}  // namespace erp_module
