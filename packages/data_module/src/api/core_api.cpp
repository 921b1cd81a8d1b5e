#include "data_module/src/api/core_api.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/api/api_request.h"
#include "data_module/src/api/settings_answer_shape.h"
#include "zq_http_kit/src/api_service.h"

namespace data_module {

QCoro::Task<zq_http_kit::ApiResult<UpgradeEntity>> checkVersion(zq_http_kit::ApiService& api,
                                                                std::string versionCode,
                                                                std::string appName) {
    // The layer encodes the query, so an application name with "&" or blanks stays one value.
    auto builder = api.get<UpgradeEntity>("/system/sysPcVersion/checkVersion");
    builder
        .query(zq_http_kit::Json{
            {"versionCode", versionCode}, {"publisher", kDesktopPublisher}, {"appName", appName}})
        .converter(&fromJsonAsT<UpgradeEntity>);
    co_return co_await builder.execute();
}

QCoro::Task<zq_http_kit::ApiResult<List<CategoryNodeEntity>>> getCategoryTree(zq_http_kit::ApiService& api,
                                                                              std::string storeId) {
    return apiGet<List<CategoryNodeEntity>>(api, "/base/storeGoods/categoryTree",
                                            zq_http_kit::Json{{"storeId", storeId}}, &categoryTreeOfShape);
}

QCoro::Task<zq_http_kit::ApiResult<DeviceLogEntity>> checkPosDeviceLog(zq_http_kit::ApiService& api) {
    auto builder = api.post<DeviceLogEntity>("/user/heartbeat/checkPosDeviceLog");
    builder.converter(&fromJsonAsT<DeviceLogEntity>);
    co_return co_await builder.execute();
}

}  // namespace data_module
