/*
 * Builds the routes of the four customer screens and the readable texts of their arguments. Each
 * route function joins a route name with its argument struct through argsRoute, and
 * openCustomerDetail also pushes the result with the navigator found in DI. The list and the
 * selector share one text helper, since the selector's arguments derive from the list's.
 */
#include "erp_module/src/customer/screen/customer_routes.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/route_args.h"

#include <QStringList>

#include <memory>

namespace erp_module {

namespace {

// The class name is a parameter because the selector's arguments arrive here as their base type.
// Customers are written by id alone: one with id 12 and one without an id give "[12, null]", an
// empty list gives "[]" and an absent list "null". A callback has no readable value, so the text
// tells only whether one is set.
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
    return core_module::routeArgsText(
        className, {{"key", core_module::routeArgsValue(args.key)},
                    {"selectedMode", mode},
                    {"selected", selected},
                    {"onSelected", args.onSelected ? QStringLiteral("set") : QStringLiteral("null")}});
}

}  // namespace

QString CustomerRouteArgs::toString() const {
    return customerRoutesListText(*this, kClassName);
}

// kClassName is the selector's own constant here, which hides the one inherited through
// CustomerRouteArgs.
QString CustomerSelectorRouteArgs::toString() const {
    return customerRoutesListText(*this, kClassName);
}

QString CustomerDetailRouteArgs::toString() const {
    return core_module::routeArgsText(
        kClassName, {{"id", QString::number(id)}, {"key", core_module::routeArgsValue(key)}});
}

// Three cases are told apart: "null" without a customer, "new" for a customer that has no id, and
// otherwise the id.
QString CustomerEditorRouteArgs::toString() const {
    const QString customerText = customer
                                     ? (customer->id ? QString::number(*customer->id) : QStringLiteral("new"))
                                     : QStringLiteral("null");
    return core_module::routeArgsText(
        kClassName, {{"customer", customerText}, {"key", core_module::routeArgsValue(key)}});
}

core_module::PageRouteInfo customerRoute(CustomerRouteArgs args) {
    return core_module::argsRoute(kCustomerRouteName, std::move(args));
}

core_module::PageRouteInfo customerSelectorRoute(CustomerSelectorRouteArgs args) {
    return core_module::argsRoute(kCustomerSelectorRouteName, std::move(args));
}

core_module::PageRouteInfo customerDetailRoute(int64_t id) {
    CustomerDetailRouteArgs args;
    args.id = id;
    return core_module::argsRoute(kCustomerDetailRouteName, std::move(args));
}

core_module::PageRouteInfo customerEditorRoute(std::optional<CustomerEntity> customer) {
    CustomerEditorRouteArgs args;
    args.customer = std::move(customer);
    return core_module::argsRoute(kCustomerEditorRouteName, std::move(args));
}

void openCustomerDetail(std::optional<int64_t> id) {
    if (!id) return;
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    // Nothing waits for the outcome of the push, so the caller goes on at once.
    auto pushed = navigator->push(customerDetailRoute(*id));
    (void)pushed;
}

}  // namespace erp_module
