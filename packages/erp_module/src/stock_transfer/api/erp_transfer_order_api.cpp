/*
 * Sends the stock-transfer operations to the server, from saving through shipping and receiving to
 * reading one transfer back. Each function builds its body or query from its arguments, hands it
 * to a shared request helper and returns that helper's task, so no state is kept between calls.
 * Calls that carry a whole transfer encode it with toJson and erpWireJson, while status changes
 * share one small body built here.
 */
#include "erp_module/src/stock_transfer/api/erp_transfer_order_api.h"

#include "data_module/src/api/map_ext.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/transfer_stock_order_detail_entity.h"
#include "erp_module/src/http/erp_document_commands.h"
#include "erp_module/src/http/erp_request.h"
#include "erp_module/src/http/erp_response_converters.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {
// Shared by submit and examine, which differ only in their path. The ids go as a JSON array even
// when there is one: status 1 and id 7 give changeStatus 1 and id [7].
zq_json_kit::Json transferStatusBody(int64_t changeStatus, const std::vector<int64_t>& ids) {
    zq_json_kit::Json body = zq_json_kit::Json::object();
    body["changeStatus"] = changeStatus;
    body["id"] = ids;
    return body;
}
}  // namespace

QCoro::Task<ErpResult<int64_t>> transfersOrderSave(zq_http_kit::ApiService& api,
                                                   TransferStockOrderDetailEntity detail,
                                                   ErpDocumentSave& save, bool editing) {
    // The editing flag goes on to the save helper, which sends the request in place of a direct
    // apiPost.
    return save.save<int64_t>(api, "/business/transfersOrder/save", erpWireJson(detail.toJson()), editing);
}

QCoro::Task<ErpResult<zq_json_kit::Json>> transfersOrderSubmit(zq_http_kit::ApiService& api,
                                                               int64_t changeStatus,
                                                               std::vector<int64_t> ids) {
    return data_module::apiPost<zq_json_kit::Json>(api, "/business/transfersOrder/submit",
                                                   transferStatusBody(changeStatus, ids));
}

QCoro::Task<ErpResult<zq_json_kit::Json>> transfersOrderExamine(zq_http_kit::ApiService& api,
                                                                int64_t changeStatus,
                                                                std::vector<int64_t> ids) {
    return data_module::apiPost<zq_json_kit::Json>(api, "/business/transfersOrder/examine",
                                                   transferStatusBody(changeStatus, ids));
}

QCoro::Task<ErpResult<int64_t>> transfersOrderOutWarehouse(zq_http_kit::ApiService& api,
                                                           TransferStockOrderDetailEntity detail) {
    return data_module::apiPost<int64_t>(api, "/business/transfersOrder/outWarehouse",
                                         erpWireJson(detail.toJson()));
}

QCoro::Task<ErpResult<int64_t>> transfersOrderReceived(zq_http_kit::ApiService& api,
                                                       TransferStockOrderDetailEntity detail) {
    // Nulls are removed from the encoded body, as the last step before sending. Saving and
    // shipping send the same encoding without this step, so a change to erpWireJson reaches all
    // three calls.
    return data_module::apiPost<int64_t>(api, "/business/transfersOrder/received",
                                         data_module::MapExt::removeNullValues(erpWireJson(detail.toJson())));
}

QCoro::Task<ErpResult<int64_t>> transfersOrderDestroy(zq_http_kit::ApiService& api,
                                                      std::vector<int64_t> ids) {
    return data_module::apiPost<int64_t>(api, "/business/transfersOrder/destroy", erpIdsBody(ids));
}

QCoro::Task<ErpResult<TransferStockOrderDetailEntity>> transfersOrderInfo(zq_http_kit::ApiService& api,
                                                                          int64_t id) {
    // The record converter is passed explicitly to turn the answer into the detail entity; the
    // posts here name only their result type.
    return data_module::apiGet<TransferStockOrderDetailEntity>(
        api, "/business/transfersOrder/info", erpIdQuery(id),
        &convertErpRecord<TransferStockOrderDetailEntity>);
}

ErpSaveKind transfersOrderSaveKind() {
    // The label is a function, so the text is looked up when it is called and follows the texts
    // current at that moment, while the name is a fixed key.
    return {.name = "transfersOrder", .label = [] { return ErpTexts::current().transfer_stock(); }};
}

}  // namespace erp_module
