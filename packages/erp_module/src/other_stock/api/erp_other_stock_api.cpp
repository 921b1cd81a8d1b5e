/*
 * Turns the operations on other stock-in and stock-out documents into HTTP requests and their
 * answers into typed results. The document type picks one path segment, so both sides share the
 * same functions; listLastCost has a fixed path and tells the sides apart in its body. The record
 * and totals requests take the same list query and can be cancelled through a token, while a save
 * is handed to ErpDocumentSave. No state is kept here between calls: the caller supplies the
 * service and reads a failure from the result.
 */
#include "erp_module/src/other_stock/api/erp_other_stock_api.h"

#include "data_module/src/api/map_ext.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/other_stock_last_cost_entity.h"
#include "erp_module/src/entity/other_stock_order_detail_entity.h"
#include "erp_module/src/entity/other_stock_record_entity.h"
#include "erp_module/src/http/erp_request.h"
#include "erp_module/src/http/erp_response_converters.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {
// The segment stands between the common prefix and the operation, as in "/business/" + segment +
// "/destroy"; the operation is passed without slashes.
std::string otherStockApiPath(const OtherStockDocumentType& type, const char* operation) {
    return "/business/" + otherStockPathSegment(type) + "/" + operation;
}
}  // namespace

QCoro::Task<ErpResult<nlohmann::ordered_json>> otherStockOrderDestroy(zq_http_kit::ApiService& api,
                                                                      OtherStockDocumentType type,
                                                                      std::vector<int64_t> ids) {
    // The ids go out as an array even for a single document: id 7 is sent as {"id":[7]}.
    return data_module::apiPost<nlohmann::ordered_json>(api, otherStockApiPath(type, "destroy"),
                                                        nlohmann::ordered_json{{"id", ids}});
}

QCoro::Task<ErpResult<OtherStockOrderDetailEntity>> otherStockOrderInfo(zq_http_kit::ApiService& api,
                                                                        OtherStockDocumentType type,
                                                                        int64_t id) {
    // Here the id is a single value, {"id":7}, not the array that destroy and examine send.
    return data_module::apiGet<OtherStockOrderDetailEntity>(api, otherStockApiPath(type, "info"),
                                                            nlohmann::ordered_json{{"id", id}},
                                                            &convertErpRecord<OtherStockOrderDetailEntity>);
}

QCoro::Task<ErpResult<nlohmann::ordered_json>> otherStockOrderExamine(zq_http_kit::ApiService& api,
                                                                      OtherStockDocumentType type,
                                                                      std::vector<int64_t> ids,
                                                                      int64_t changeStatus) {
    // Started as an object and filled key by key; ordered_json keeps that order, so id is written
    // before changeStatus.
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["id"] = ids;
    body["changeStatus"] = changeStatus;
    return data_module::apiPost<nlohmann::ordered_json>(api, otherStockApiPath(type, "examine"),
                                                        std::move(body));
}

QCoro::Task<ErpResult<int64_t>> otherStockOrderSave(zq_http_kit::ApiService& api, OtherStockDocumentType type,
                                                    OtherStockOrderDetailEntity detail, ErpDocumentSave& save,
                                                    bool editing) {
    // The nulls are taken out after erpWireJson has run, so the document that reaches the save is
    // already in its wire form. The editing flag passes through unchanged.
    return save.save<int64_t>(api, otherStockApiPath(type, "save"),
                              data_module::MapExt::removeNullValues(erpWireJson(detail.toJson())), editing);
}

QCoro::Task<ErpResult<std::vector<OtherStockLastCostEntity>>> listLastCost(
    zq_http_kit::ApiService& api, bool stockIn, std::vector<OtherStockLastCostItemVo> items) {
    auto builder =
        api.post<std::vector<OtherStockLastCostEntity>>("/business/fnReceiptAndDeliverRecord/listLastCost");
    // The builder is a local of this coroutine and so lives until the awaited request has ended.
    // The service is taken by reference, so the caller has to keep it alive just as long.
    builder.body(OtherStockLastCostVo::of(stockIn, std::move(items)).toJson())
        .converter(&convertErpList<OtherStockLastCostEntity>);
    co_return co_await builder.execute();
}

QCoro::Task<ErpResult<PageEntity<OtherStockRecordEntity>>> otherStockOrderRecord(
    zq_http_kit::ApiService& api, OtherStockListVo vo,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken) {
    // Path and body both come from the one query object, so the side asked for cannot differ from
    // the query's own document type.
    return erpCancellablePost<PageEntity<OtherStockRecordEntity>>(
        api, otherStockApiPath(vo.documentType, "record"), vo.toJson(),
        &convertErpPage<OtherStockRecordEntity>, std::move(cancelToken));
}

QCoro::Task<ErpResult<OtherStockStatEntity>> otherStockOrderTotalAmount(
    zq_http_kit::ApiService& api, OtherStockListVo vo,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken) {
    return erpCancellablePost<OtherStockStatEntity>(api, otherStockApiPath(vo.documentType, "getTotalAmount"),
                                                    vo.toJson(), &convertErpRecord<OtherStockStatEntity>,
                                                    std::move(cancelToken));
}

ErpSaveKind otherStockSaveKind(const OtherStockDocumentType& type) {
    // The label is a function, not a finished text: the wording is looked up when the label is
    // asked for and so follows the texts current at that moment.
    if (isOtherStockIn(type))
        return {.name = "otherStockIn", .label = [] { return ErpTexts::current().other_stock_in(); }};
    return {.name = "otherStockOut", .label = [] { return ErpTexts::current().other_stock_out(); }};
}

}  // namespace erp_module
