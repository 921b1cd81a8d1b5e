#pragma once

#include "data_module/src/entity/category_node_entity.h"
#include "data_module/src/entity/device_log_entity.h"
#include "data_module/src/entity/upgrade_entity.h"
#include "zq_http_kit/src/request_builder.h"

#include <QCoro/QCoroTask>

#include <string>

namespace zq_http_kit {
class ApiService;
}

namespace data_module {

// The API endpoints of the core services whose answers are entities of this module
// (the request layer itself can't see them).

// The publisher number under which the desktop builds are registered on the server.
inline constexpr int kDesktopPublisher = 3;

// The server's current upgrade offer for an installed version code (decimal text) of the
// named application. A missing "info" answers an absent offer.
QCoro::Task<zq_http_kit::ApiResult<UpgradeEntity>> checkVersion(zq_http_kit::ApiService& api,
                                                                std::string versionCode, std::string appName);

// The category tree of a store's goods; absent when the answer is no tree of categories.
QCoro::Task<zq_http_kit::ApiResult<List<CategoryNodeEntity>>> getCategoryTree(zq_http_kit::ApiService& api,
                                                                              std::string storeId);

// Whether the server asks this device for its logs.
QCoro::Task<zq_http_kit::ApiResult<DeviceLogEntity>> checkPosDeviceLog(zq_http_kit::ApiService& api);

}  // namespace data_module
