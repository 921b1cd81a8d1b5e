/*
 * Posts the heartbeat without setting a body and waits for the exchange to end, dropping the
 * result it yields.
 */
#include "user_module/src/api/device_api.h"

#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

namespace user_module {

QCoro::Task<> sendHeartbeat(zq_http_kit::ApiService& api) {
    auto builder = api.post<zq_http_kit::Json>("/user/posDeviceMapping/reportPosDevice");
    auto sending = builder.execute();
    co_await std::move(sending);
}

}  // namespace user_module
