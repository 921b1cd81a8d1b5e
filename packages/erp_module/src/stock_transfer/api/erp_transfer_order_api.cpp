#include "erp_module/src/stock_transfer/api/erp_transfer_order_api.h"

#include "data_module/src/api/map_ext.h"
#include "erp_module/src/entity/transfer_stock_order_detail_entity.h"
#include "erp_module/src/http/erp_document_commands.h"
#include "erp_module/src/http/erp_response_converters.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {
zq_json_kit::Json transferStatusBody(int64_t changeStatus, const std::vector<int64_t>& ids) {
    zq_json_kit::Json body = zq_json_kit::Json::object();
    body["changeStatus"] = changeStatus;
    body["id"] = ids;
    return body;
}
}  // namespace

QCoro::Task<ErpResult<int64_t>> transfersOrderSave(zq_http_kit::ApiService& api,
                                                   TransferStockOrderDetailEntity detail) {
    auto builder = api.post<int64_t>("/business/transfersOrder/save");
    builder.body(erpWireJson(detail.toJson()));
    co_return co_await builder.execute();
}

QCoro::Task<ErpResult<zq_json_kit::Json>> transfersOrderSubmit(zq_http_kit::ApiService& api,
                                                               int64_t changeStatus,
                                                               std::vector<int64_t> ids) {
    auto builder = api.post<zq_json_kit::Json>("/business/transfersOrder/submit");
    builder.body(transferStatusBody(changeStatus, ids));
    co_return co_await builder.execute();
}

QCoro::Task<ErpResult<zq_json_kit::Json>> transfersOrderExamine(zq_http_kit::ApiService& api,
                                                                int64_t changeStatus,
                                                                std::vector<int64_t> ids) {
    auto builder = api.post<zq_json_kit::Json>("/business/transfersOrder/examine");
    builder.body(transferStatusBody(changeStatus, ids));
    co_return co_await builder.execute();
}

QCoro::Task<ErpResult<int64_t>> transfersOrderOutWarehouse(zq_http_kit::ApiService& api,
                                                           TransferStockOrderDetailEntity detail) {
    auto builder = api.post<int64_t>("/business/transfersOrder/outWarehouse");
    builder.body(erpWireJson(detail.toJson()));
    co_return co_await builder.execute();
}

QCoro::Task<ErpResult<int64_t>> transfersOrderReceived(zq_http_kit::ApiService& api,
                                                       TransferStockOrderDetailEntity detail) {
    auto builder = api.post<int64_t>("/business/transfersOrder/received");
    builder.body(data_module::MapExt::removeNullValues(erpWireJson(detail.toJson())));
    co_return co_await builder.execute();
}

QCoro::Task<ErpResult<int64_t>> transfersOrderDestroy(zq_http_kit::ApiService& api,
                                                      std::vector<int64_t> ids) {
    auto builder = api.post<int64_t>("/business/transfersOrder/destroy");
    builder.body(erpIdsBody(ids));
    co_return co_await builder.execute();
}

QCoro::Task<ErpResult<TransferStockOrderDetailEntity>> transfersOrderInfo(zq_http_kit::ApiService& api,
                                                                          int64_t id) {
    auto builder = api.get<TransferStockOrderDetailEntity>("/business/transfersOrder/info");
    builder.query(erpIdQuery(id)).converter(&convertErpRecord<TransferStockOrderDetailEntity>);
    co_return co_await builder.execute();
}

}  // namespace erp_module
