#include "erp_module/src/other_stock/screen/other_stock_routes.h"

#include "erp_module/src/route/erp_route_args.h"

namespace erp_module {

QString otherStockKindText(const OtherStockDocumentType& type) {
    return isOtherStockIn(type) ? QStringLiteral("OtherStockInDocumentType")
                                : QStringLiteral("OtherStockOutDocumentType");
}

QString OtherStockListRouteArgs::toString() const {
    return erpRouteArgsText(kClassName,
                            {{"type", otherStockKindText(type)}, {"key", erpRouteArgsValue(key)}});
}

QString OtherStockDetailRouteArgs::toString() const {
    return erpRouteArgsText(
        kClassName,
        {{"type", otherStockKindText(type)}, {"id", QString::number(id)}, {"key", erpRouteArgsValue(key)}});
}

QString OtherStockEditRouteArgs::toString() const {
    const QString panelText =
        std::holds_alternative<OtherStockPanelEdit>(panel)
            ? QStringLiteral("OtherStockPanelEdit(id: %1)").arg(std::get<OtherStockPanelEdit>(panel).id)
            : QStringLiteral("OtherStockPanelCreation()");
    return erpRouteArgsText(
        kClassName,
        {{"type", otherStockKindText(type)}, {"panel", panelText}, {"key", erpRouteArgsValue(key)}});
}

core_module::PageRouteInfo otherStockListRoute(OtherStockDocumentType type) {
    OtherStockListRouteArgs args;
    args.type = type;
    return erpRoute(kOtherStockListRouteName, std::move(args));
}

core_module::PageRouteInfo otherStockDetailRoute(OtherStockDocumentType type, int64_t id) {
    OtherStockDetailRouteArgs args;
    args.type = type;
    args.id = id;
    return erpRoute(kOtherStockDetailRouteName, std::move(args));
}

core_module::PageRouteInfo otherStockEditRoute(OtherStockDocumentType type, OtherStockEditPanel panel) {
    OtherStockEditRouteArgs args;
    args.type = type;
    args.panel = panel;
    return erpRoute(kOtherStockEditRouteName, std::move(args));
}

}  // namespace erp_module
