#pragma once

#include <QCoro/QCoroTask>

namespace zq_http_kit {
class ApiService;
}

namespace user_module {

// Reports this device to the server. Completes when any answer has arrived; the answer is not used
// and nothing is thrown.
QCoro::Task<> sendHeartbeat(zq_http_kit::ApiService& api);

}  // namespace user_module
