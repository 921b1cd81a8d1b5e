#include "erp_module/src/carrier_batch/api/erp_carrier_api.h"

#include "erp_module/src/entity/carrier_entity.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <nlohmann/json.hpp>

namespace erp_module {

QCoro::Task<ErpResult<nlohmann::ordered_json>> carrierSave(zq_http_kit::ApiService& api,
                                                           CarrierEntity carrier) {
    auto builder = api.post<nlohmann::ordered_json>("/base/carrier/save");
    builder.body(erpWireJson(carrier.toJson()));
    co_return co_await builder.execute();
}

}  // namespace erp_module
