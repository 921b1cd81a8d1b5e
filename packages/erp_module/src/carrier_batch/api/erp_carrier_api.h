#pragma once

#include "erp_module/src/http/erp_document_save.h"

// The carrier editor's save. Same pattern as erp_goods_api.h.

#include "erp_module/src/http/erp_goods_api.h"

#include <nlohmann/json_fwd.hpp>

namespace erp_module {

struct CarrierEntity;

// All eight keys of the carrier, absent ones as null: a null id makes a new carrier. The
// answer's info is handed back as it came; the editor does not read it.
// A new carrier carries the request id of `save`.
QCoro::Task<ErpResult<nlohmann::ordered_json>> carrierSave(zq_http_kit::ApiService& api,
                                                           CarrierEntity carrier, ErpDocumentSave& save);
// The carrier's save step: a flat record named by its "id".
ErpSaveKind carrierSaveKind();

}  // namespace erp_module
