/*
 * Sends the three requests of an online payment: create it, ask for its state, and confirm it by
 * the cashier. Each awaits one builder and returns its failure or value unchanged; polling or
 * trying again is left to the caller.
 */
#include "pos_module/src/api/online_payment_api.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/online_payment_entity.h"
#include "data_module/src/vo/pay_online_vo.h"
#include "pos_module/src/api/vo/pay_online_status_vo.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <nlohmann/json.hpp>

#include <string>

namespace pos_module {

QCoro::Task<OnlinePaymentApiResult<data_module::OnlinePaymentEntity>> saveOnlinePayment(
    zq_http_kit::ApiService& api, data_module::PayOnlineVo vo, OnlinePaymentTimeouts timeouts) {
    auto builder = api.post<data_module::OnlinePaymentEntity>("/pos/posPayment/online/save");
    // The create takes the save pair of timeouts, send before receive; both are milliseconds, so a
    // swap would compile unnoticed.
    builder.body(vo.toJson())
        .converter(&data_module::fromJsonAsT<data_module::OnlinePaymentEntity>)
        .timeouts(timeouts.saveSend, timeouts.saveReceive);
    co_return co_await builder.execute();
}

QCoro::Task<OnlinePaymentApiResult<data_module::OnlinePaymentEntity>> getOnlinePaymentInfo(
    zq_http_kit::ApiService& api, int64_t id, OnlinePaymentTimeouts timeouts) {
    // the id is part of the path text, as the service declares it
    auto builder =
        api.get<data_module::OnlinePaymentEntity>("/pos/posPayment/online/info?id=" + std::to_string(id));
    // The info pair is used here, so shortening the save timeouts leaves this request as it was.
    builder.converter(&data_module::fromJsonAsT<data_module::OnlinePaymentEntity>)
        .timeouts(timeouts.infoSend, timeouts.infoReceive);
    co_return co_await builder.execute();
}

QCoro::Task<OnlinePaymentApiResult<nlohmann::ordered_json>> cashierConfirmOnlinePayment(
    zq_http_kit::ApiService& api, PayOnlineStatusVo vo) {
    auto builder = api.post<nlohmann::ordered_json>("/pos/posPayment/online/cashierConfirmStatus");
    // No converter and no timeouts are set: the client's own handling of JSON and its own waiting
    // times apply.
    builder.body(vo.toJson());
    co_return co_await builder.execute();
}

}  // namespace pos_module
