#pragma once

#include "core_module/src/router/app_router.h"
#include "core_module/src/router/route.h"
#include "core_module/src/router/route_args.h"
#include "pos_module/src/screen/settlement/discount/order_discount.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

namespace core_module {
class ResponsiveWrapper;
}

namespace pos_module {

class SetOrderDiscountDeskLayout;
class SetOrderDiscountMobileLayout;

// "Order Discount": one discount on the whole order, as a rate or an amount, the desktop dialog
// or the mobile screen over the same state logic. Confirm is inert while the amount is above the
// pre-tax total; the page closes with the choice, or with nothing.
class SetOrderDiscountPage : public QWidget {
    Q_OBJECT
public:
    explicit SetOrderDiscountPage(OrderDiscountParameter parameter, QWidget* parent = nullptr);

    // As a dialog over the root navigator: the confirmed discount, or none when it was closed.
    static QCoro::Task<std::optional<OrderDiscountData>> open(OrderDiscountParameter parameter);

    core_module::ResponsiveWrapper* wrapper() const { return wrapper_; }
    SetOrderDiscountDeskLayout* desk() const { return desk_; }
    SetOrderDiscountMobileLayout* mobile() const { return mobile_; }

private:
    SetOrderDiscountDeskLayout* desk_;
    SetOrderDiscountMobileLayout* mobile_;
    core_module::ResponsiveWrapper* wrapper_;
};

// The arguments of "SetOrderDiscountRoute".
struct SetOrderDiscountRouteArgs : core_module::NamedRouteArgs<"SetOrderDiscountRouteArgs", false> {
    OrderDiscountParameter parameter;
    QString toString() const override;
};

core_module::RouteDeclaration setOrderDiscountRouteDeclaration();

}  // namespace pos_module
