/*
 * Reads the transfer list and the expense total that belongs to it. Both requests get their body
 * from transferStockRecordBody, so the same filter selects the same transfers for the page and for
 * the sum. The small helpers turn optional values into JSON and answer null for an absent one,
 * which keeps the filter keys in the body at all times.
 */
#include "erp_module/src/stock_transfer/api/erp_transfer_stock_record_api.h"

#include "erp_module/src/entity/transfer_stock_record_entity.h"
#include "erp_module/src/http/erp_page_converters.h"
#include "erp_module/src/http/erp_request.h"
#include "erp_module/src/http/erp_response_converters.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

constexpr const char* kTransferRecordTimePattern = "yyyy-MM-dd HH:mm:ss";

// Widens a time to a bound of its day: 14:20 becomes 00:00:00 as a start and 23:59:59 as an end,
// so the whole last day is covered. The text carries no zone offset.
zq_json_kit::Json transferRecordTime(const std::optional<QDateTime>& time, bool endOfDay) {
    if (!time) return nullptr;
    const QDate day = time->date();
    const QDateTime moved = endOfDay ? day.endOfDay() : day.startOfDay();
    return moved.toString(QString::fromLatin1(kTransferRecordTimePattern)).toStdString();
}

// The body takes lists of ids while the filter holds one, so 7 is sent as [7]. An absent id
// becomes null, not an empty list; an id of 0 is present and goes as [0].
zq_json_kit::Json transferRecordIds(const std::optional<int64_t>& id) {
    if (!id) return nullptr;
    return zq_json_kit::Json::array({*id});
}

zq_json_kit::Json transferRecordValue(const std::optional<int64_t>& value) {
    if (!value) return nullptr;
    return *value;
}

}  // namespace

zq_json_kit::Json transferStockRecordBody(const TransferStockRecordFilter& filter,
                                          std::optional<int64_t> page, int64_t size) {
    zq_json_kit::Json body = zq_json_kit::Json::object();
    // The size is written only together with a page; without one the argument is ignored.
    if (page) {
        body["page"] = *page;
        body["size"] = size;
    }
    body["startTime"] = transferRecordTime(filter.startDateTime, false);
    body["endTime"] = transferRecordTime(filter.endDateTime, true);
    body["inWarehouseIds"] = transferRecordIds(filter.inWarehouseId);
    body["outWarehouseIds"] = transferRecordIds(filter.outWarehouseId);
    // Sent as a bare number, unlike the ids around it, which go as lists.
    body["examine"] = transferRecordValue(filter.examine);
    body["userId"] = transferRecordIds(filter.userId);
    body["appKeyWord"] = filter.keyword;
    return body;
}

QCoro::Task<ErpResult<PageEntity<TransferStockRecordEntity>>> transfersOrderRecord(
    zq_http_kit::ApiService& api, int64_t page, int64_t size, TransferStockRecordFilter filter,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken) {
    return erpCancellablePost<PageEntity<TransferStockRecordEntity>>(
        api, "/business/transfersOrder/record", transferStockRecordBody(filter, page, size),
        &transferStockRecordPage, std::move(cancelToken));
}

QCoro::Task<ErpResult<std::string>> transfersOrderRecordCostSum(
    zq_http_kit::ApiService& api, TransferStockRecordFilter filter,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken) {
    return erpCancellablePost<std::string>(api, "/business/transfersOrder/recordCostSum",
                                           transferStockRecordBody(filter, std::nullopt),
                                           &convertErpAmountText, std::move(cancelToken));
}

}  // namespace erp_module
