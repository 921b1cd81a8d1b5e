#include "erp_module/src/customer/screen/customer_routes.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "erp_module/src/route/erp_route_args.h"

#include <QStringList>

#include <memory>

namespace erp_module {

namespace {

QString customerRoutesListText(const CustomerRouteArgs& args, const char* className) {
    QString mode = QStringLiteral("null");
    if (args.selectedMode)
        mode = *args.selectedMode == CustomerSelectorMode::single ? QStringLiteral("single")
                                                                  : QStringLiteral("multi");
    QString selected = QStringLiteral("null");
    if (args.selected) {
        QStringList ids;
        for (const auto& customer : *args.selected)
            ids << (customer.id ? QString::number(*customer.id) : QStringLiteral("null"));
        selected = QLatin1Char('[') + ids.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    return erpRouteArgsText(
        className, {{"key", erpRouteArgsValue(args.key)},
                    {"selectedMode", mode},
                    {"selected", selected},
                    {"onSelected", args.onSelected ? QStringLiteral("set") : QStringLiteral("null")}});
}

}  // namespace

QString CustomerRouteArgs::toString() const {
    return customerRoutesListText(*this, kClassName);
}

QString CustomerSelectorRouteArgs::toString() const {
    return customerRoutesListText(*this, kClassName);
}

QString CustomerDetailRouteArgs::toString() const {
    return erpRouteArgsText(kClassName, {{"id", QString::number(id)}, {"key", erpRouteArgsValue(key)}});
}

QString CustomerEditorRouteArgs::toString() const {
    const QString customerText = customer
                                     ? (customer->id ? QString::number(*customer->id) : QStringLiteral("new"))
                                     : QStringLiteral("null");
    return erpRouteArgsText(kClassName, {{"customer", customerText}, {"key", erpRouteArgsValue(key)}});
}

core_module::PageRouteInfo customerRoute(CustomerRouteArgs args) {
    return erpRoute(kCustomerRouteName, std::move(args));
}

core_module::PageRouteInfo customerSelectorRoute(CustomerSelectorRouteArgs args) {
    return erpRoute(kCustomerSelectorRouteName, std::move(args));
}

core_module::PageRouteInfo customerDetailRoute(int64_t id) {
    CustomerDetailRouteArgs args;
    args.id = id;
    return erpRoute(kCustomerDetailRouteName, std::move(args));
}

core_module::PageRouteInfo customerEditorRoute(std::optional<CustomerEntity> customer) {
    CustomerEditorRouteArgs args;
    args.customer = std::move(customer);
    return erpRoute(kCustomerEditorRouteName, std::move(args));
}

void openCustomerDetail(std::optional<int64_t> id) {
    if (!id) return;
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    auto pushed = navigator->push(customerDetailRoute(*id));
    (void)pushed;
}

}  // namespace erp_module
