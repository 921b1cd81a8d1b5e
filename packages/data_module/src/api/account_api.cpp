#include "data_module/src/api/account_api.h"

#include "zq_http_kit/src/api_service.h"

namespace data_module {

QCoro::Task<zq_http_kit::ApiResult<zq_http_kit::Json>> getUserAllComPermissionDataWithCache(
    std::shared_ptr<zq_http_kit::ApiService> api, int64_t versionCode, bool forceRefresh) {
    auto builder = api->post<zq_http_kit::Json>("/user/user/getUserAllComPermissionDataWithCache");
    builder.body(zq_http_kit::Json{{"versionCode", versionCode}, {"forceRefresh", forceRefresh}});
    co_return co_await builder.executeRaw();
}

}  // namespace data_module
