#include "pos_module/src/screen/serial_selector/serial_selector_route.h"

#include "core_module/src/router/args_route_declaration.h"
#include "pos_module/src/screen/serial_selector/serial_selector_page.h"

namespace pos_module {

namespace {

QWidget* buildSerialSelectorPage(const SerialSelectorRouteArgs& args) {
    if (!args.query) throw core_module::MissingOrInvalidParameterError(SerialSelectorRouteArgs::kClassName);
    return new SerialSelectorPage(args.query, {});
}

}  // namespace

QString SerialSelectorRouteArgs::toString() const {
    QString form = QStringLiteral("null");
    if (query) {
        form = query->querySkuId() ? QStringLiteral("Instance of 'SerialSelectorQuerySku'")
                                   : QStringLiteral("Instance of 'SerialSelectorQuerySpu'");
    }
    return core_module::routeArgsText(kClassName,
                                      {{"key", core_module::routeArgsValue(key)}, {"query", form}});
}

core_module::PageRouteInfo serialSelectorRoute(SerialSelectorRouteArgs args) {
    return core_module::argsRoute(kSerialSelectorRouteName, std::move(args));
}

core_module::RouteDeclaration serialSelectorRouteDeclaration() {
    return core_module::argsRouteDeclaration<SerialSelectorRouteArgs>(kSerialSelectorRouteName,
                                                                      &buildSerialSelectorPage);
}

}  // namespace pos_module
