#pragma once

#include "data_module/src/domain/value_object/settlement_parameters.h"
#include "service_module/src/pos/open_store_payment.h"
#include "service_module/src/user/open_user.h"

#include <cstdint>
#include <string>
#include <variant>

namespace pos_module {

// What the points dialog answers: the points used and their money value.
struct PointDeductionResult {
    int64_t points = 0;
    std::string amount = "0";
    bool operator==(const PointDeductionResult&) const = default;
};

struct SettlementPayInitial {};
// Sets the method's line to the amount.
struct SettlementPayment {
    service_module::OpenStorePayment method;
    std::string amount;
};
struct SettlementDeletePayment {
    service_module::OpenStorePayment method;
};
// As the order discount page answers it.
struct SettlementPayDiscount {
    std::string discountAmount;
    std::string discountValue;
    data_module::DiscountType type = data_module::DiscountType::percent;
};
struct SettlementPayCheckout {};
struct SettlementPayExempt {
    bool isExempt = false;
};
struct SettlementPaymentModeChanged {
    data_module::RetailPaymentMode mode = data_module::RetailPaymentMode::paid;
};
struct SettlementChangePayCountry {
    service_module::OpenCountry country;
};
struct SettlementPayNetworkDidChanged {
    bool connected = true;
};
struct SettlementGetPaymentList {};
struct SettlementSelectPayment {
    service_module::OpenStorePayment method;
};
struct SettlementUpdateCurrentPayment {
    service_module::OpenStorePayment method;
};
// A key of the number pad: a digit, ".", a quick amount (isAdd) or the delete key (isDelete).
struct SettlementNumberPadEvent {
    std::string key;
    bool isAdd = false;
    bool isDelete = false;
};
struct SettlementPointsEvent {
    PointDeductionResult result;
};
struct SettlementCouponRefresh {
    bool flag = false;  // not read
};
struct SettlementCouponApply {
    int64_t couponId = 0;
};
struct SettlementCouponDelete {};
// The cashier checked the store's last sales: the interrupted sale whose record could not be read
// was not paid, and may be sold.
struct SettlementUnreadSaleNotPaid {};
// The cashier found the interrupted sale among the store's last sales: it went through, and its cart
// is cleared without charging or sending anything again.
struct SettlementUnreadSaleWasPaid {};

using SettlementPayEvent =
    std::variant<SettlementPayInitial, SettlementPayment, SettlementDeletePayment, SettlementPayDiscount,
                 SettlementPayCheckout, SettlementPayExempt, SettlementPaymentModeChanged,
                 SettlementChangePayCountry, SettlementPayNetworkDidChanged, SettlementGetPaymentList,
                 SettlementSelectPayment, SettlementUpdateCurrentPayment, SettlementNumberPadEvent,
                 SettlementPointsEvent, SettlementCouponRefresh, SettlementCouponApply,
                 SettlementCouponDelete, SettlementUnreadSaleNotPaid, SettlementUnreadSaleWasPaid>;

}  // namespace pos_module
