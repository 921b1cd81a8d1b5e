#pragma once

#include "erp_module/src/http/erp_document_save.h"

// The address book's save and delete; its list is deliveryAddressList (erp_base_api.h). Same
// pattern as erp_goods_api.h.

#include "erp_module/src/http/erp_goods_api.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>

namespace erp_module {

struct ShippingAddressEntity;

// The body is the address's saveBody(): a new address goes without "id". Answers the address the
// server stored.
// A new address carries the request id of `save`.
QCoro::Task<ErpResult<ShippingAddressEntity>> deliveryAddressSave(zq_http_kit::ApiService& api,
                                                                  ShippingAddressEntity address,
                                                                  ErpDocumentSave& save);
// The delivery address's save step: a flat record named by its "id".
ErpSaveKind deliveryAddressSaveKind();
// GET with the id; the answer is not read.
QCoro::Task<ErpResult<nlohmann::ordered_json>> deliveryAddressDestroy(zq_http_kit::ApiService& api,
                                                                      int64_t id);

}  // namespace erp_module
