/*
 * Builds the order discount page from a desktop and a mobile layout and hands both to one
 * ResponsiveWrapper that fills the page. The same page is reached in two ways: open() shows it as
 * a dialog and awaits the typed result, while the route declaration builds it from
 * SetOrderDiscountRouteArgs.
 */
#include "pos_module/src/screen/settlement/discount/set_order_discount_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/args_route_declaration.h"
#include "core_module/src/ui/wrapper/responsive_wrapper.h"
#include "pos_module/src/screen/settlement/discount/set_order_discount_desk_layout.h"
#include "pos_module/src/screen/settlement/discount/set_order_discount_mobile_layout.h"

#include <QVBoxLayout>

#include <utility>

namespace pos_module {

// The initializers run in the order the header declares the members: desk_ copies the parameter
// before mobile_ moves from it, and wrapper_ needs both layouts. Reordering the fields would hand
// desk_ a moved-from value.
SetOrderDiscountPage::SetOrderDiscountPage(OrderDiscountParameter parameter, QWidget* parent)
    : QWidget(parent),
      desk_(new SetOrderDiscountDeskLayout(parameter)),
      mobile_(new SetOrderDiscountMobileLayout(std::move(parameter))),
      wrapper_(new core_module::ResponsiveWrapper(mobile_, desk_, this)) {
    setObjectName(QStringLiteral("SetOrderDiscountPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(wrapper_);
}

QCoro::Task<std::optional<OrderDiscountData>> SetOrderDiscountPage::open(OrderDiscountParameter parameter) {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    auto shown = navigator->showDialog([parameter] { return new SetOrderDiscountPage(parameter); });
    const auto result = co_await std::move(shown);
    // An absent answer and a value of another type both count as closed without a choice.
    if (!result || !result->canConvert<OrderDiscountData>()) co_return std::nullopt;
    co_return result->value<OrderDiscountData>();
}

QString SetOrderDiscountRouteArgs::toString() const {
    return core_module::routeArgsText(
        kClassName, {{"key", core_module::routeArgsValue(key)},
                     {"parameter", QStringLiteral("Instance of 'OrderDiscountParameter'")}});
}

core_module::RouteDeclaration setOrderDiscountRouteDeclaration() {
    return core_module::argsRouteDeclaration<SetOrderDiscountRouteArgs>(
        "SetOrderDiscountRoute", [](const SetOrderDiscountRouteArgs& args) -> QWidget* {
            return new SetOrderDiscountPage(args.parameter);
        });
}

}  // namespace pos_module
