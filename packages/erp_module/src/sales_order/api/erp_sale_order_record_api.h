#pragma once

// The sales order list's two reads: a page of orders and the statistics of the same filter.
// Same pattern as erp_goods_api.h; a given token cancels the request with its bag.

#include "erp_module/src/http/erp_goods_api.h"
#include "zq_json_kit/src/json_value.h"

#include <memory>

namespace erp_module {

struct SaleListVo;
struct SaleOrderStatisticsEntity;
struct SaleRecordEntity;

// The page body leaves out every absent key; the statistics body carries all of them, null when absent.
zq_json_kit::Json saleOrderRecordBody(const SaleListVo& query);
zq_json_kit::Json saleOrderStatisticsBody(const SaleListVo& query);

QCoro::Task<ErpResult<PageEntity<SaleRecordEntity>>> saleOrderRecordForApp(
    zq_http_kit::ApiService& api, SaleListVo query,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken = nullptr);
QCoro::Task<ErpResult<SaleOrderStatisticsEntity>> saleOrderStatisticsForApp(
    zq_http_kit::ApiService& api, SaleListVo query,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken = nullptr);

}  // namespace erp_module
