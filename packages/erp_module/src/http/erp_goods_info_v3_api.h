#pragma once

// The goods as the goods detail and the goods editor load it.

#include "erp_module/src/http/erp_goods_api.h"

namespace erp_module {

struct GoodsInfoV3Entity;

// A payload that is not a JSON object is a failure; nothing inside one fails.
QCoro::Task<ErpResult<GoodsInfoV3Entity>> crmAppGoodsInfoV3(zq_http_kit::ApiService& api, int64_t goodsId);

}  // namespace erp_module
