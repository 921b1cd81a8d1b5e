/*
 * Posts a carrier through the shared ErpDocumentSave step and describes carriers to that step with
 * an ErpSaveKind.
 */
#include "erp_module/src/carrier_batch/api/erp_carrier_api.h"

#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/carrier_entity.h"
#include "erp_module/src/http/erp_request.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <nlohmann/json.hpp>

namespace erp_module {

QCoro::Task<ErpResult<nlohmann::ordered_json>> carrierSave(zq_http_kit::ApiService& api,
                                                           CarrierEntity carrier, ErpDocumentSave& save) {
    // The id alone decides: a carrier with one is saved as an edit, one without as new.
    const bool editing = carrier.id.has_value();
    return save.save<nlohmann::ordered_json>(api, "/base/carrier/save", erpWireJson(carrier.toJson()),
                                             editing,
                                             [](const nlohmann::ordered_json& info) { return info; });
}

ErpSaveKind carrierSaveKind() {
    // The label is a function, so its text is looked up when asked for and not when the kind is
    // made.
    return {.name = "carrier",
            .label = [] { return ErpTexts::current().carrier(); },
            .asEditOf = &erpFlatEditOf,
            .bookedIdOf = &erpRecordIdOf};
}

}  // namespace erp_module
