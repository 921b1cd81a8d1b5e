/*
 * Turns the editor's route arguments into text, where editId alone decides whether the panel reads
 * as an edit or as an association; the sales order's own contents are left out of the text.
 */
#include "erp_module/src/delivery/screen/delivery_creation_route.h"

#include "core_module/src/router/route_args.h"

namespace erp_module {

namespace {

QString deliveryPanelInstance(const char* name) {
    return QStringLiteral("Instance of '%1'").arg(QLatin1String(name));
}

}  // namespace

QString DeliveryCreationRouteArgs::toString() const {
    return core_module::routeArgsText(
        kClassName, {{"panel", deliveryPanelInstance(editId ? "DeliveryOrderPanelEdit"
                                                            : "DeliveryOrderPanelAssociation")},
                     {"key", core_module::routeArgsValue(key)}});
}

}  // namespace erp_module
