#pragma once

#include "data_module/src/domain/value_object/payment_result.h"
#include "service_module/src/pos/open_store_payment.h"
#include "service_module/src/user/open_user.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pos_module {

// The refund payment page's state: every field is replaced on each emission. Amounts are decimal
// texts.
struct RefundPayState {
    using PaymentLine = std::pair<service_module::OpenStorePayment, std::string>;

    // the store's methods without the online ones
    std::vector<service_module::OpenStorePayment> payMethods;
    std::vector<PaymentLine> payments;
    std::string actualRefundAmount = "0";  // the sum of the lines
    std::string refundAmount = "0";
    bool isNetworkAvailable = true;
    data_module::PaymentResult paymentResult = data_module::PaymentEqual{"0"};
    std::optional<service_module::OpenCountry> onlineCountry;
    // the method whose line the number pad edits
    std::optional<service_module::OpenStorePayment> currentPayment;
    int64_t earnedPointsRefunded = 0;    // earned by the sale, taken back
    int64_t redeemedPointsRefunded = 0;  // spent on the sale, given back
    std::string redeemedPointsAmount = "0";

    // Payment lines above the refund amount (or, for the whole of a partly paid credit order, any
    // other total) block the checkout.
    bool blocksCheckout() const {
        return std::holds_alternative<data_module::PaymentRemaining>(paymentResult);
    }

    bool operator==(const RefundPayState&) const = default;
};

}  // namespace pos_module
