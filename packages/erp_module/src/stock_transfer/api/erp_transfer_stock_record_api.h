#pragma once

// The transfer list's two reads: a page of transfer orders and the expense total of the same
// filter. Same pattern as erp_goods_api.h; a given token cancels the request with its bag.

#include "erp_module/src/http/erp_goods_api.h"
#include "zq_json_kit/src/json_value.h"

#include <QDateTime>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace erp_module {

struct TransferStockRecordEntity;

// The list's filter as the bodies carry it: an absent value is sent as null.
struct TransferStockRecordFilter {
    std::optional<QDateTime> startDateTime;  // sent as the start of its day
    std::optional<QDateTime> endDateTime;    // sent as the end of its day
    std::optional<int64_t> inWarehouseId;
    std::optional<int64_t> outWarehouseId;
    std::optional<int64_t> examine;
    std::optional<int64_t> userId;
    std::string keyword;
    bool operator==(const TransferStockRecordFilter&) const = default;
};

// With a page: "page", "size" and the filter; without: the filter alone (the cost sum's body).
zq_json_kit::Json transferStockRecordBody(const TransferStockRecordFilter& filter,
                                          std::optional<int64_t> page, int64_t size = 20);

QCoro::Task<ErpResult<PageEntity<TransferStockRecordEntity>>> transfersOrderRecord(
    zq_http_kit::ApiService& api, int64_t page, int64_t size, TransferStockRecordFilter filter,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken = nullptr);
// The decimal text of the expense total (a number answer comes as its text).
QCoro::Task<ErpResult<std::string>> transfersOrderRecordCostSum(
    zq_http_kit::ApiService& api, TransferStockRecordFilter filter,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken = nullptr);

}  // namespace erp_module
