/*
 * Settles a further payment on an existing order in two requests: one fetches a request id, the
 * other posts the payment with that id in its body. Both use the same process-wide timeout, read
 * when each request is built.
 */
#include "pos_module/src/api/checkout_api.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/payment_result_entity.h"
#include "data_module/src/vo/settlement_vo.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <nlohmann/json.hpp>

#include <atomic>

namespace pos_module {

namespace {

// In milliseconds, 30 seconds at the start. It is atomic so that it can be changed while other
// threads build requests; a new value applies to requests built afterwards.
std::atomic<int64_t> checkoutTimeoutMs{30000};

// Accepts the id as text or as an integer, so 42 becomes "42". Anything else, null included, gives
// no id.
std::optional<std::string> checkoutRequestIdOf(const nlohmann::ordered_json& info) {
    if (info.is_string()) return info.get<std::string>();
    if (info.is_number_integer()) return std::to_string(info.get<int64_t>());
    return std::nullopt;
}

// Erasing invalidates the iterator, so the loop goes on from the one erase returns. Only top-level
// nulls are removed, not nested ones.
void checkoutDropNulls(nlohmann::ordered_json& map) {
    for (auto it = map.begin(); it != map.end();) {
        if (it->is_null()) {
            it = map.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

std::chrono::milliseconds checkoutTimeout() {
    return std::chrono::milliseconds(checkoutTimeoutMs.load());
}

void setCheckoutTimeout(std::chrono::milliseconds timeout) {
    checkoutTimeoutMs = timeout.count();
}

nlohmann::ordered_json SubsequentPaymentVo::toJson() const {
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["orderId"] = orderId;
    auto lines = nlohmann::ordered_json::array();
    for (const auto& line : settlementList) {
        auto json = line.toJson();
        checkoutDropNulls(json);
        lines.push_back(std::move(json));
    }
    map["settlementList"] = std::move(lines);
    auto serials = nlohmann::ordered_json::array();
    for (const auto& [lineId, numbers] : serialList)
        serials.push_back(nlohmann::ordered_json{{"orderInfoId", lineId}, {"serial", numbers}});
    map["serialList"] = std::move(serials);
    // Without a change amount the key is left out, not sent as null.
    if (changeAmount) map["changeAmount"] = *changeAmount;
    return map;
}

QCoro::Task<CheckoutApiResult<std::string>> subsequentPaymentRequestId(zq_http_kit::ApiService& api) {
    auto builder = api.get<std::string>("/pos/posOrder/order/subsequentPayment/uuid");
    builder.timeouts(checkoutTimeout(), checkoutTimeout()).converter(&checkoutRequestIdOf);
    co_return co_await builder.execute();
}

QCoro::Task<CheckoutApiResult<data_module::PaymentResultEntity>> subsequentPayment(
    zq_http_kit::ApiService& api, SubsequentPaymentVo payment, std::string requestId) {
    auto body = payment.toJson();
    // The id is added to the finished body because the payment object itself does not carry it.
    body["uuid"] = std::move(requestId);
    auto builder = api.post<data_module::PaymentResultEntity>("/pos/posOrder/order/subsequentPayment");
    builder.body(std::move(body))
        .timeouts(checkoutTimeout(), checkoutTimeout())
        .converter(&data_module::fromJsonAsT<data_module::PaymentResultEntity>);
    co_return co_await builder.execute();
}

}  // namespace pos_module
