#pragma once

#include "core_module/src/router/route_args.h"
#include "service_module/src/pos/open_store_payment.h"

#include <functional>
#include <string>
#include <utility>

namespace pos_module {

// The arguments of a phone page that takes the amount of one payment line: what it starts from,
// and where the confirmed method and amount go.
template <core_module::TemplateText Name, class Param>
struct PaymentAmountRouteArgs : core_module::NamedRouteArgs<Name, false> {
    using OnConfirm = std::function<void(service_module::OpenStorePayment payment, std::string amount)>;

    PaymentAmountRouteArgs(Param payment, OnConfirm confirm)
        : param(std::move(payment)), onConfirm(std::move(confirm)) {}
    Param param;
    OnConfirm onConfirm;
};

// Pushes an amount page's route on the navigator; the page answers through its callback.
void pushPaymentAmountPage(core_module::PageRouteInfo route);

// Opens the amount page of `args`: through `open` when given (a test's), else pushes the route
// `route` makes of them.
template <class Args>
void openPaymentAmountPage(const std::function<void(Args)>& open, Args args,
                           core_module::PageRouteInfo (*route)(Args)) {
    if (open) {
        open(std::move(args));
        return;
    }
    pushPaymentAmountPage(route(std::move(args)));
}

}  // namespace pos_module
