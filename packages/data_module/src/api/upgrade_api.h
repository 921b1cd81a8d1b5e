#pragma once

#include "data_module/src/entity/upgrade_entity.h"
#include "zq_http_kit/src/request_builder.h"

#include <QCoro/QCoroTask>

#include <string>

namespace zq_http_kit {
class ApiService;
}

namespace data_module {

// The publisher number under which the desktop builds are registered on the server.
inline constexpr int kDesktopPublisher = 3;

// The server's current upgrade offer for an installed version code (decimal text) of the
// named application. A missing "info" answers an absent offer.
QCoro::Task<zq_http_kit::ApiResult<UpgradeEntity>> checkVersion(zq_http_kit::ApiService& api,
                                                                std::string versionCode, std::string appName);

}  // namespace data_module
