/*
 * Sends the address book's two write requests through the ApiService the caller passes in. A save
 * goes through the caller's ErpDocumentSave, which is taken by reference and so has to outlive the
 * call and be the same object across tries; a delete keeps no state between calls.
 */
#include "erp_module/src/address/api/erp_delivery_address_api.h"

#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/shipping_address_entity.h"
#include "erp_module/src/http/erp_request.h"
#include "erp_module/src/http/erp_response_converters.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <nlohmann/json.hpp>

namespace erp_module {

QCoro::Task<ErpResult<ShippingAddressEntity>> deliveryAddressSave(zq_http_kit::ApiService& api,
                                                                  ShippingAddressEntity address,
                                                                  ErpDocumentSave& save) {
    // Id 0 means not stored yet: id 0 gives editing false, id 57 gives true.
    const bool editing = address.id != 0;
    // The body is encoded before the task is returned, because address ends with this call.
    return save.save<ShippingAddressEntity>(api, "/base/deliveryAddress/save",
                                            erpWireJson(address.saveBody()), editing,
                                            &convertErpRecord<ShippingAddressEntity>);
}

ErpSaveKind deliveryAddressSaveKind() {
    // The label is a function, so its text is looked up when asked for, not when the kind is
    // built.
    return {.name = "deliveryAddress",
            .label = [] { return ErpTexts::current().shipping_address(); },
            .asEditOf = &erpFlatEditOf,
            .bookedIdOf = &erpRecordIdOf};
}

QCoro::Task<ErpResult<nlohmann::ordered_json>> deliveryAddressDestroy(zq_http_kit::ApiService& api,
                                                                      int64_t id) {
    // The builder lives in the coroutine's frame, so it is still there while the answer is
    // awaited.
    auto builder = api.get<nlohmann::ordered_json>("/base/deliveryAddress/destroy");
    builder.query(nlohmann::ordered_json{{"id", id}});
    co_return co_await builder.execute();
}

}  // namespace erp_module
