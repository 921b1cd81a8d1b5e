#pragma once

// The requests of the settlement checkout that only it makes: the payment on an existing order. The
// order sent at once goes through data_module::saveOrder. All wait up to checkoutTimeout() for the
// send and for the answer.

#include "core_base/src/base/either.h"
#include "zq_http_kit/src/api_error.h"

#include <nlohmann/json_fwd.hpp>

#include <QCoro/QCoroTask>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace data_module {
struct PaymentResultEntity;
struct SettlementVo;
}  // namespace data_module
namespace zq_http_kit {
class ApiService;
}

namespace pos_module {

template <class T>
using CheckoutApiResult = core_module::Either<zq_http_kit::APIError, std::optional<T>>;

// 30 s unless changed (tests shorten it).
std::chrono::milliseconds checkoutTimeout();
void setCheckoutTimeout(std::chrono::milliseconds timeout);

// A payment on an order the server holds: the balance of a credit sale or of a pre-sale.
struct SubsequentPaymentVo {
    int64_t orderId = 0;
    std::vector<data_module::SettlementVo> settlementList;
    // (order line id, its serial numbers)
    std::vector<std::pair<int64_t, std::vector<std::string>>> serialList;
    std::optional<std::string> changeAmount;

    // {"orderId", "settlementList", "serialList", "changeAmount"}, null values left out.
    nlohmann::ordered_json toJson() const;
};

// GET "/pos/posOrder/order/subsequentPayment/uuid": a request id the server books a payment under once.
QCoro::Task<CheckoutApiResult<std::string>> subsequentPaymentRequestId(zq_http_kit::ApiService& api);

// POST "/pos/posOrder/order/subsequentPayment" with the body and "uuid" = `requestId`. A retry must
// send the same request id, so that the server books the payment once.
QCoro::Task<CheckoutApiResult<data_module::PaymentResultEntity>> subsequentPayment(
    zq_http_kit::ApiService& api, SubsequentPaymentVo payment, std::string requestId);

}  // namespace pos_module
