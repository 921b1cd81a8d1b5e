/*
 * Turns the server's integration status into yes, no or no answer, with a second overload that
 * holds the service while the first one works.
 */
#include "erp_module/src/config/etims_enabled.h"

#include "core_module/src/ui/component/toast.h"
#include "erp_module/src/http/erp_base_api.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_http_kit/src/api_service.h"

namespace erp_module {

namespace {
constexpr int64_t kEtimsIntegrationOn = 1;
}

QCoro::Task<std::optional<bool>> isEtimsEnabled(zq_http_kit::ApiService& api) {
    auto asking = digitaxIntegrationStatus(api);
    const auto status = co_await std::move(asking);
    if (status.isLeft()) {
        core_module::showToast(QString::fromStdString(status.left().message));
        co_return std::nullopt;
    }
    // An answer without a status compares unequal to 1 and so gives false, not nullopt.
    const bool enabled = status.right() == std::optional<int64_t>(kEtimsIntegrationOn);
    co_return enabled;
}

QCoro::Task<std::optional<bool>> isEtimsEnabled(std::shared_ptr<zq_http_kit::ApiService> api) {
    if (!api) co_return std::nullopt;
    // The pointer lives in this coroutine's frame, so the reference stays valid during the wait.
    auto asking = isEtimsEnabled(*api);
    co_return co_await std::move(asking);
}

}  // namespace erp_module
