/*
 * Resolves the route's two inputs to one kind of edit parameters: a present editId, even 0, wins
 * over fromOrder.
 */
#include "erp_module/src/invoice/screen/invoice_edit_route.h"

#include "core_module/src/router/route_args.h"

namespace erp_module {

namespace {

QString invoiceParamsInstance(const char* name) {
    return QStringLiteral("Instance of '%1'").arg(QLatin1String(name));
}

}  // namespace

QString InvoiceEditRouteArgs::toString() const {
    // Has to test editId the same way params() does, or the text would name the other kind.
    const char* params = editId ? "InvoiceEditIdParams" : "InvoiceEditFromOrderParams";
    return core_module::routeArgsText(
        kClassName, {{"params", invoiceParamsInstance(params)}, {"key", core_module::routeArgsValue(key)}});
}

InvoiceEditParams InvoiceEditRouteArgs::params() const {
    if (editId) return InvoiceEditIdParams{*editId};
    return InvoiceEditFromOrderParams{fromOrder};
}

}  // namespace erp_module
