#include "erp_module/src/presentation/screen/customer/customer_routes.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"

#include <QStringList>

#include <memory>

namespace erp_module {

namespace {

QString customerRoutesText(const char* className,
                           std::initializer_list<std::pair<const char*, QString>> fields) {
    QStringList parts;
    for (const auto& [name, value] : fields)
        parts << QString::fromLatin1(name) + QStringLiteral(": ") + value;
    return QString::fromLatin1(className) + QLatin1Char('{') + parts.join(QStringLiteral(", ")) +
           QLatin1Char('}');
}

QString customerRoutesKey(const std::optional<QString>& key) {
    return key ? *key : QStringLiteral("null");
}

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
    return customerRoutesText(
        className, {{"key", customerRoutesKey(args.key)},
                    {"selectedMode", mode},
                    {"selected", selected},
                    {"onSelected", args.onSelected ? QStringLiteral("set") : QStringLiteral("null")}});
}

template <class Args>
core_module::PageRouteInfo customerRoutesInfo(const char* routeName, Args args) {
    return core_module::PageRouteInfo(QString::fromLatin1(routeName),
                                      std::make_shared<const Args>(std::move(args)));
}

}  // namespace

QString CustomerRouteArgs::toString() const {
    return customerRoutesListText(*this, kClassName);
}

QString CustomerSelectorRouteArgs::toString() const {
    return customerRoutesListText(*this, kClassName);
}

QString CustomerDetailRouteArgs::toString() const {
    return customerRoutesText(kClassName, {{"id", QString::number(id)}, {"key", customerRoutesKey(key)}});
}

QString CustomerEditorRouteArgs::toString() const {
    const QString customerText = customer
                                     ? (customer->id ? QString::number(*customer->id) : QStringLiteral("new"))
                                     : QStringLiteral("null");
    return customerRoutesText(kClassName, {{"customer", customerText}, {"key", customerRoutesKey(key)}});
}

core_module::PageRouteInfo customerRoute(CustomerRouteArgs args) {
    return customerRoutesInfo(kCustomerRouteName, std::move(args));
}

core_module::PageRouteInfo customerSelectorRoute(CustomerSelectorRouteArgs args) {
    return customerRoutesInfo(kCustomerSelectorRouteName, std::move(args));
}

core_module::PageRouteInfo customerDetailRoute(int64_t id) {
    CustomerDetailRouteArgs args;
    args.id = id;
    return customerRoutesInfo(kCustomerDetailRouteName, std::move(args));
}

core_module::PageRouteInfo customerEditorRoute(std::optional<CustomerEntity> customer) {
    CustomerEditorRouteArgs args;
    args.customer = std::move(customer);
    return customerRoutesInfo(kCustomerEditorRouteName, std::move(args));
}

void openCustomerDetail(std::optional<int64_t> id) {
    if (!id) return;
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    auto pushed = navigator->push(customerDetailRoute(*id));
    (void)pushed;
}

}  // namespace erp_module
