#pragma once

// The online payment's requests. Each answers the failure (its `transport` flag tells a network
// failure from the server's refusal) or the "info" of the answer, absent when the server sent none.

#include "core_base/src/base/either.h"
#include "zq_http_kit/src/api_error.h"

#include <nlohmann/json_fwd.hpp>

#include <QCoro/QCoroTask>

#include <chrono>
#include <cstdint>
#include <optional>

namespace zq_http_kit {
class ApiService;
}

namespace data_module {
struct OnlinePaymentEntity;
struct PayOnlineVo;
}  // namespace data_module

namespace pos_module {

struct PayOnlineStatusVo;

template <class T>
using OnlinePaymentApiResult = core_module::Either<zq_http_kit::APIError, std::optional<T>>;

// Settings: the defaults are the service's; tests shorten them. The create waits long because the
// customer confirms the payment on the phone while it runs.
struct OnlinePaymentTimeouts {
    std::chrono::milliseconds saveSend = std::chrono::seconds(7200);
    std::chrono::milliseconds saveReceive = std::chrono::seconds(120);
    std::chrono::milliseconds infoSend = std::chrono::seconds(1800);
    std::chrono::milliseconds infoReceive = std::chrono::seconds(30);
};

// POST "/pos/posPayment/online/save" with the request as it was built.
QCoro::Task<OnlinePaymentApiResult<data_module::OnlinePaymentEntity>> saveOnlinePayment(
    zq_http_kit::ApiService& api, data_module::PayOnlineVo vo, OnlinePaymentTimeouts timeouts = {});

// GET "/pos/posPayment/online/info?id=<id>".
QCoro::Task<OnlinePaymentApiResult<data_module::OnlinePaymentEntity>> getOnlinePaymentInfo(
    zq_http_kit::ApiService& api, int64_t id, OnlinePaymentTimeouts timeouts = {});

// POST "/pos/posPayment/online/cashierConfirmStatus"; the answer's "info" is not read.
QCoro::Task<OnlinePaymentApiResult<nlohmann::ordered_json>> cashierConfirmOnlinePayment(
    zq_http_kit::ApiService& api, PayOnlineStatusVo vo);

}  // namespace pos_module
