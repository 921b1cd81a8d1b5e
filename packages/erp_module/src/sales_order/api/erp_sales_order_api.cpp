#include "erp_module/src/sales_order/api/erp_sales_order_api.h"
#include "erp_module/src/http/erp_create_request_id.h"

#include "data_module/src/api/map_ext.h"
#include "erp_module/src/entity/invoice_info_entity.h"
#include "erp_module/src/entity/sale_detail_info_entity.h"
#include "erp_module/src/http/erp_request.h"
#include "erp_module/src/http/erp_response_converters.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "erp_module/src/sales_document/vo/sale_document_goods_line.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {
zq_json_kit::Json saleOrderIdQuery(int64_t id) {
    zq_json_kit::Json query = zq_json_kit::Json::object();
    query["id"] = id;
    return query;
}
zq_json_kit::Json saleOrderIdBody(int64_t id) {
    zq_json_kit::Json body = zq_json_kit::Json::object();
    body["id"] = std::vector<int64_t>{id};
    return body;
}
zq_json_kit::Json saleOrderStatusBody(int64_t id, int64_t changeStatus) {
    zq_json_kit::Json body = saleOrderIdBody(id);
    body["changeStatus"] = changeStatus;
    return body;
}
zq_json_kit::Json saleOrderTypedBody(int64_t id, std::string type) {
    zq_json_kit::Json body = saleOrderIdBody(id);
    body["type"] = std::move(type);
    return body;
}
QCoro::Task<ErpResult<zq_json_kit::Json>> saleOrderPost(zq_http_kit::ApiService& api, const char* path,
                                                        zq_json_kit::Json body) {
    return data_module::apiPost<zq_json_kit::Json>(api, path, std::move(body));
}
}  // namespace

QCoro::Task<ErpResult<bool>> saleOrderSaveForApp(zq_http_kit::ApiService& api, SaleDocumentBody body,
                                                 std::optional<std::string> requestId) {
    return data_module::apiPost<bool>(api, "/business/saleOrder/saveForApp",
                                      withRequestId(erpWireJson(body.json()), requestId));
}

QCoro::Task<ErpResult<SaleDetailInfoEntity>> saleOrderInfo(zq_http_kit::ApiService& api, int64_t id) {
    return data_module::apiGet<SaleDetailInfoEntity>(api, "/business/saleOrder/info", saleOrderIdQuery(id),
                                                     &convertErpRecord<SaleDetailInfoEntity>);
}

QCoro::Task<ErpResult<zq_json_kit::Json>> saleOrderExamine(zq_http_kit::ApiService& api, int64_t id,
                                                           int64_t changeStatus) {
    return saleOrderPost(api, "/business/saleOrder/examine", saleOrderStatusBody(id, changeStatus));
}

QCoro::Task<ErpResult<zq_json_kit::Json>> saleOrderCloseOrder(zq_http_kit::ApiService& api, int64_t id,
                                                              int64_t changeStatus) {
    return saleOrderPost(api, "/business/saleOrder/closeOrder", saleOrderStatusBody(id, changeStatus));
}

QCoro::Task<ErpResult<zq_json_kit::Json>> saleOrderInvalid(zq_http_kit::ApiService& api, int64_t id,
                                                           std::string reason) {
    return saleOrderPost(api, "/business/saleOrder/invalid", saleOrderTypedBody(id, std::move(reason)));
}

QCoro::Task<ErpResult<zq_json_kit::Json>> saleOrderDestroy(zq_http_kit::ApiService& api, int64_t id) {
    return saleOrderPost(api, "/business/saleOrder/destroy", saleOrderIdBody(id));
}

QCoro::Task<ErpResult<SaleDetailInfoEntity>> saleOrderBuildOutbound(zq_http_kit::ApiService& api,
                                                                    int64_t id) {
    return data_module::apiPost<SaleDetailInfoEntity>(api, "/business/saleOrder/build",
                                                      saleOrderTypedBody(id, "SO_SALE_OUTBOUND_ORDER"),
                                                      &convertErpRecord<SaleDetailInfoEntity>);
}

QCoro::Task<ErpResult<InvoiceInfoEntity>> saleOrderBuildInvoice(zq_http_kit::ApiService& api, int64_t id) {
    return data_module::apiPost<InvoiceInfoEntity>(api, "/business/saleOrder/build",
                                                   saleOrderTypedBody(id, "FN_SALE_ORDER_INVOICE"),
                                                   &convertErpRecord<InvoiceInfoEntity>);
}

}  // namespace erp_module
