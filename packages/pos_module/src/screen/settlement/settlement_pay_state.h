#pragma once

#include "core_base/src/bloc/data_loading_status.h"
#include "data_module/src/domain/value_object/payment_result.h"
#include "data_module/src/domain/value_object/settlement_parameters.h"
#include "data_module/src/entity/order_coupon_entity.h"
#include "pos_module/src/screen/settlement/unread_sale_lookup.h"
#include "service_module/src/pos/open_store_payment.h"
#include "service_module/src/user/open_user.h"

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
    using PaymentLine = std::pair<service_module::OpenStorePayment, std::string>;

    std::vector<service_module::OpenStorePayment> supportPayments;
    std::vector<PaymentLine> payments;
    std::string totalPayAmount = "0";
    std::string totalAmount = "0";
    std::string actualAmount = "0";
    std::string discountAmount = "0";
    std::string orderDiscountAmount = "0";
    core_module::DataLoadingStatus dataLoadingStatus = core_module::DataLoadingStatus::initial;
    bool isExempt = false;
    std::string exemptAmount = "0";
    std::string totalTaxAmount = "0";
    bool connectedNetwork = true;
    data_module::PaymentResult paymentResult = data_module::PaymentEqual{};
    std::optional<service_module::OpenCountry> country;
    std::optional<service_module::OpenStorePayment> currentPayment;
    bool displayPointsSection = false;
    bool displayDeductionSection = false;
    int64_t earnPoints = 0;
    int64_t deductionPoints = 0;
    std::string pointsDeductionAmount = "0";
    std::string couponAmount = "0";
    bool displayPresaleBalance = false;
    std::string presaleBalance = "0";
    data_module::RetailPaymentMode paymentMode = data_module::RetailPaymentMode::paid;
    bool showPaymentStatus = false;
    // An interrupted sale of this cart left a record that cannot be read: it may already be paid,
    // and no checkout runs until the cashier says it was not.
    bool mayAlreadyBePaid = false;
    // While the sale may already be paid: what identifies it, and the store's last sales that
    // match its lines and amount, newest first. "It was paid" is offered only beside a match.
    UnreadSaleIdentity unreadSale;
    std::vector<StoreLastSale> lastSales;
    bool lastSalesRead = false;  // the look-up of the last sales has answered
    std::vector<data_module::OrderCoupon> availableCoupons;
    std::vector<data_module::OrderCoupon> unavailableCoupons;
    std::optional<data_module::OrderCoupon> selectedCoupon;

    // "SettlementPayState(supportPayments: [...], payments: [...], totalPayAmount: 0, ...)"
    QString toString() const;
    bool operator==(const SettlementPayState&) const = default;
};

}  // namespace pos_module
