#pragma once

// The print templates the server keeps for each kind of document. Same pattern as erp_goods_api.h.

#include "erp_module/src/http/erp_goods_api.h"
#include "erp_module/src/json/erp_json_field.h"

#include <string>

namespace erp_module {

struct PrintTemplateRecordEntity;

// The templates of one module ("sale_order", "receipt_order" ...), asked for with "type" 1.
QCoro::Task<ErpResult<List<PrintTemplateRecordEntity>>> printConfigByTypeWeb(zq_http_kit::ApiService& api,
                                                                             std::string module);

}  // namespace erp_module
