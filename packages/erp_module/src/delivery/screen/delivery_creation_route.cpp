#include "erp_module/src/delivery/screen/delivery_creation_route.h"

#include "erp_module/src/route/erp_route_args.h"

namespace erp_module {

namespace {

QString routeArgsInstance(const char* name) {
    return QStringLiteral("Instance of '%1'").arg(QLatin1String(name));
}

}  // namespace

QString DeliveryCreationRouteArgs::toString() const {
    return erpRouteArgsText(
        kClassName,
        {{"panel", routeArgsInstance(editId ? "DeliveryOrderPanelEdit" : "DeliveryOrderPanelAssociation")},
         {"key", erpRouteArgsValue(key)}});
}

}  // namespace erp_module
