#pragma once

#include "core_base/src/bloc/data_loading_status.h"
#include "data_module/src/domain/value_object/payment_result.h"
#include "data_module/src/domain/value_object/settlement_parameters.h"
#include "data_module/src/entity/order_coupon_entity.h"
#include "pos_module/src/screen/settlement/unread_sale_lookup.h"
#include "service_module/src/pos/open_store_payment.h"
#include "service_module/src/user/open_user.h"
#include "zq_json_kit/src/state_fields.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pos_module {

// Whether the entered payments let the sale be confirmed in the chosen payment mode.
enum class RetailPaymentValidation { valid, fullPaymentRequired };

// `paid` with something still due needs more payment; every other combination is valid.
RetailPaymentValidation retailPaymentValidation(data_module::RetailPaymentMode mode,
                                                const data_module::PaymentResult& result);

// The settlement page's state. Amounts are decimal texts; lists are copies.
struct SettlementPayState {
    PAVU_STATE(SettlementPayState);
    using PaymentLine = std::pair<service_module::OpenStorePayment, std::string>;

    PAVU_FIELD(std::vector<service_module::OpenStorePayment>, supportPayments);
    PAVU_FIELD(std::vector<PaymentLine>, payments);
    PAVU_FIELD(std::string, totalPayAmount) = "0";
    PAVU_FIELD(std::string, totalAmount) = "0";
    PAVU_FIELD(std::string, actualAmount) = "0";
    PAVU_FIELD(std::string, discountAmount) = "0";
    PAVU_FIELD(std::string, orderDiscountAmount) = "0";
    PAVU_FIELD(core_module::DataLoadingStatus, dataLoadingStatus) = core_module::DataLoadingStatus::initial;
    PAVU_FIELD(bool, isExempt) = false;
    PAVU_FIELD(std::string, exemptAmount) = "0";
    PAVU_FIELD(std::string, totalTaxAmount) = "0";
    PAVU_FIELD(bool, connectedNetwork) = true;
    PAVU_FIELD(data_module::PaymentResult, paymentResult) = data_module::PaymentEqual{};
    // The refusal Confirm would meet: the lines pay more than due through methods that give no change.
    PAVU_FIELD(std::optional<QString>, changeRefusal);
    PAVU_FIELD(std::optional<service_module::OpenCountry>, country);
    PAVU_FIELD(std::optional<service_module::OpenStorePayment>, currentPayment);
    PAVU_FIELD(bool, displayPointsSection) = false;
    PAVU_FIELD(bool, displayDeductionSection) = false;
    PAVU_FIELD(int64_t, earnPoints) = 0;
    PAVU_FIELD(int64_t, deductionPoints) = 0;
    PAVU_FIELD(std::string, pointsDeductionAmount) = "0";
    PAVU_FIELD(std::string, couponAmount) = "0";
    PAVU_FIELD(bool, displayPresaleBalance) = false;
    PAVU_FIELD(std::string, presaleBalance) = "0";
    PAVU_FIELD(data_module::RetailPaymentMode, paymentMode) = data_module::RetailPaymentMode::paid;
    PAVU_FIELD(bool, showPaymentStatus) = false;
    // An interrupted sale of this cart left a record that cannot be read: it may already be paid,
    // and no checkout runs until the cashier says it was not.
    PAVU_FIELD(bool, mayAlreadyBePaid) = false;
    // While the sale may already be paid: what identifies it, and the store's last sales that
    // match its lines and amount, newest first. "It was paid" is offered only beside a match.
    PAVU_FIELD(UnreadSaleIdentity, unreadSale);
    PAVU_FIELD(std::vector<StoreLastSale>, lastSales);
    PAVU_FIELD(bool, lastSalesRead) = false;  // the look-up of the last sales has answered
    PAVU_FIELD(std::vector<data_module::OrderCoupon>, availableCoupons);
    PAVU_FIELD(std::vector<data_module::OrderCoupon>, unavailableCoupons);
    PAVU_FIELD(std::optional<data_module::OrderCoupon>, selectedCoupon);

    // "SettlementPayState(supportPayments: [...], payments: [...], totalPayAmount: 0, ...)"
    QString toString() const;
};

}  // namespace pos_module
