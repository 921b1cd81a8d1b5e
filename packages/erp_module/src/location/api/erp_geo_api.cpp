#include "erp_module/src/location/api/erp_geo_api.h"

#include "erp_module/src/entity/dorvantis_place_resp_data.h"
#include "erp_module/src/http/erp_response_converters.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <QByteArray>

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {
const char* kGeoShippedAppKey = "Lt7vRq2pXw9kHb4sNc8dUe==";
}

std::string geoAppKey() {
    const QByteArray set = qgetenv(kGeoAppKeyVariable);
    return set.isEmpty() ? std::string(kGeoShippedAppKey) : set.toStdString();
}

QCoro::Task<ErpResult<std::vector<DorvantisPlaceRespData>>> reverseGeocode(zq_http_kit::ApiServiceCustom& api,
                                                                           std::string lat, std::string lng) {
    auto builder = api.get<std::vector<DorvantisPlaceRespData>>("/data-bff/api/geo/reverseGeocode");
    zq_http_kit::Json query = zq_http_kit::Json::object();
    query["lat"] = lat;
    query["lng"] = lng;
    query["appKey"] = geoAppKey();
    builder.query(query).converter(&convertErpList<DorvantisPlaceRespData>);
    co_return co_await builder.executeDataEnvelope();
}

}  // namespace erp_module
