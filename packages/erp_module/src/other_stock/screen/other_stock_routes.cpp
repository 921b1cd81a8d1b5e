/*
 * Builds the page routes of the other stock documents and the text form of their arguments. Each
 * route function fills an argument object and passes it with its route name to argsRoute(). The
 * toString() methods share otherStockKindText() for the kind and differ in the fields they list
 * between type and key.
 */
#include "erp_module/src/other_stock/screen/other_stock_routes.h"

#include "core_module/src/router/route_args.h"

namespace erp_module {

// A kind that is not stock-in reads as stock-out.
QString otherStockKindText(const OtherStockDocumentType& type) {
    return isOtherStockIn(type) ? QStringLiteral("OtherStockInDocumentType")
                                : QStringLiteral("OtherStockOutDocumentType");
}

QString OtherStockListRouteArgs::toString() const {
    return core_module::routeArgsText(
        kClassName, {{"type", otherStockKindText(type)}, {"key", core_module::routeArgsValue(key)}});
}

QString OtherStockDetailRouteArgs::toString() const {
    return core_module::routeArgsText(kClassName, {{"type", otherStockKindText(type)},
                                                   {"id", QString::number(id)},
                                                   {"key", core_module::routeArgsValue(key)}});
}

// The panel is written out by hand according to the alternative it holds: editing id 7 gives
// "OtherStockPanelEdit(id: 7)", creation gives "OtherStockPanelCreation()". std::get is reached
// after the check, so it cannot throw.
QString OtherStockEditRouteArgs::toString() const {
    const QString panelText =
        std::holds_alternative<OtherStockPanelEdit>(panel)
            ? QStringLiteral("OtherStockPanelEdit(id: %1)").arg(std::get<OtherStockPanelEdit>(panel).id)
            : QStringLiteral("OtherStockPanelCreation()");
    return core_module::routeArgsText(kClassName, {{"type", otherStockKindText(type)},
                                                   {"panel", panelText},
                                                   {"key", core_module::routeArgsValue(key)}});
}

core_module::PageRouteInfo otherStockListRoute(OtherStockDocumentType type) {
    OtherStockListRouteArgs args;
    args.type = type;
    return core_module::argsRoute(kOtherStockListRouteName, std::move(args));
}

// The id is passed on unchecked; the caller supplies that of an existing document.
core_module::PageRouteInfo otherStockDetailRoute(OtherStockDocumentType type, int64_t id) {
    OtherStockDetailRouteArgs args;
    args.type = type;
    args.id = id;
    return core_module::argsRoute(kOtherStockDetailRouteName, std::move(args));
}

core_module::PageRouteInfo otherStockEditRoute(OtherStockDocumentType type, OtherStockEditPanel panel) {
    OtherStockEditRouteArgs args;
    args.type = type;
    args.panel = panel;
    return core_module::argsRoute(kOtherStockEditRouteName, std::move(args));
}

}  // namespace erp_module
