#pragma once

// The gateway's reverse geocoding. Same pattern as erp_goods_api.h, on the gateway client.

#include "erp_module/src/http/erp_goods_api.h"

#include <string>
#include <vector>

namespace zq_http_kit {
class ApiServiceCustom;
}

namespace erp_module {

struct DorvantisPlaceRespData;

// The geo service's application key: the setting "PAVU_GEO_APP_KEY", else the shipped key.
inline constexpr const char* kGeoAppKeyVariable = "PAVU_GEO_APP_KEY";
std::string geoAppKey();

// The places found at the position, nearest first; a code other than "200" is a failure.
QCoro::Task<ErpResult<std::vector<DorvantisPlaceRespData>>> reverseGeocode(zq_http_kit::ApiServiceCustom& api,
                                                                           std::string lat, std::string lng);

}  // namespace erp_module
