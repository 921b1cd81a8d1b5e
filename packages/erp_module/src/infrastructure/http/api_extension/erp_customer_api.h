#pragma once

// The ERP operations of the customer list beside its pages (those are customerAppRecord and
// priceGradeListAll in erp_base_api.h). Same pattern as erp_goods_api.h.

#include "erp_module/src/infrastructure/http/api_extension/erp_goods_api.h"

#include <memory>
#include <string>

namespace erp_module {

struct CustomerListVo;

// The receivables total of the customers of a query, as the server writes it (a number answer
// comes as its text). Without a token the request gets one of its own.
QCoro::Task<ErpResult<std::string>> customerTotalBalance(
    zq_http_kit::ApiService& api, CustomerListVo vo,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken = nullptr);

}  // namespace erp_module
