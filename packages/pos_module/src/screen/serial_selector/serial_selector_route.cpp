#include "pos_module/src/screen/serial_selector/serial_selector_route.h"

#include "pos_module/src/screen/serial_selector/serial_selector_page.h"

namespace pos_module {

namespace {

QWidget* buildSerialSelectorPage(const core_module::PageRouteInfo& route) {
    const auto args = core_module::routeArgs<SerialSelectorRouteArgs>(route, false);
    if (!args->query) throw core_module::MissingOrInvalidParameterError(SerialSelectorRouteArgs::kClassName);
    return new SerialSelectorPage(args->query, {});
}

}  // namespace

QString SerialSelectorRouteArgs::toString() const {
    QString form = QStringLiteral("null");
    if (query) {
        form = query->querySkuId() ? QStringLiteral("Instance of 'SerialSelectorQuerySku'")
                                   : QStringLiteral("Instance of 'SerialSelectorQuerySpu'");
    }
    return QStringLiteral("SerialSelectorRouteArgs{key: null, query: %1}").arg(form);
}

core_module::PageRouteInfo serialSelectorRoute(SerialSelectorRouteArgs args) {
    return core_module::PageRouteInfo(QString::fromLatin1(kSerialSelectorRouteName),
                                      std::make_shared<const SerialSelectorRouteArgs>(std::move(args)));
}

core_module::RouteDeclaration serialSelectorRouteDeclaration() {
    core_module::RouteDeclaration route;
    route.name = QString::fromLatin1(kSerialSelectorRouteName);
    route.builder = &buildSerialSelectorPage;
    return route;
}

}  // namespace pos_module
