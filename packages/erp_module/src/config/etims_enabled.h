#pragma once

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace zq_http_kit {
class ApiService;
}

namespace erp_module {

// Whether the company reports its sales documents to eTIMS: true exactly for the integration
// status 1. A failed request shows its message and answers nothing.
QCoro::Task<std::optional<bool>> isEtimsEnabled(zq_http_kit::ApiService& api);
// The same over a held service (kept until the answer); nothing without one.
QCoro::Task<std::optional<bool>> isEtimsEnabled(std::shared_ptr<zq_http_kit::ApiService> api);

}  // namespace erp_module
