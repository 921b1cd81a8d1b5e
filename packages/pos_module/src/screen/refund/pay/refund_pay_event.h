#pragma once

#include "service_module/src/pos/open_store_payment.h"
#include "service_module/src/user/open_user.h"

#include <string>
#include <variant>

namespace pos_module {

struct RefundPayInitial {};
struct RefundGetPaymentList {};
// A key of the number pad: a digit or "." (neither flag), a quick amount without its "+" (isAdd), or
// the delete key (isDelete, empty value).
struct RefundNumberPadEvent {
    std::string value;
    bool isAdd = false;
    bool isDelete = false;
};
struct RefundUpdateCurrentPayment {
    service_module::OpenStorePayment payment;
};
struct RefundChangePayCountry {
    service_module::OpenCountry country;
};
struct RefundPayNetworkDidChanged {
    bool isOnline = true;
};
struct RefundPayCheckout {};
struct RefundSelectPayment {
    service_module::OpenStorePayment payment;
};
// Sets the method's line to the amount (appended when the method has none).
struct RefundPayment {
    service_module::OpenStorePayment payment;
    std::string amount;
};
struct RefundDeletePayment {
    service_module::OpenStorePayment payment;
};

using RefundPayEvent =
    std::variant<RefundPayInitial, RefundGetPaymentList, RefundNumberPadEvent, RefundUpdateCurrentPayment,
                 RefundChangePayCountry, RefundPayNetworkDidChanged, RefundPayCheckout, RefundSelectPayment,
                 RefundPayment, RefundDeletePayment>;

}  // namespace pos_module
