/*
 * Sends the requests that save, read and change a sales order, and finds an already booked order
 * by its number. Small helpers build the bodies on top of one another, and the operations differ
 * mainly in path, body and converter. Operations that change an order's status, void it or delete
 * it return the answer as raw JSON, while reading and building convert it to an entity.
 * saleOrderSaveKind bundles what the shared save step needs for this document, including the
 * lookup in bookedSaleOrderOf.
 */
#include "erp_module/src/sales_order/api/erp_sales_order_api.h"

#include "data_module/src/api/map_ext.h"
#include "erp_module/generated/l10n/erp_texts.h"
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
// The read sends the id as a plain number, unlike the posted bodies, which wrap it in a list.
zq_json_kit::Json saleOrderIdQuery(int64_t id) {
    zq_json_kit::Json query = zq_json_kit::Json::object();
    query["id"] = id;
    return query;
}
zq_json_kit::Json saleOrderIdBody(int64_t id) {
    zq_json_kit::Json body = zq_json_kit::Json::object();
    // The vector is what makes this a JSON array: id 42 becomes {"id": [42]}.
    body["id"] = std::vector<int64_t>{id};
    return body;
}
// For id 42 and changeStatus 1 this gives {"id": [42], "changeStatus": 1}. What the number means
// depends on the path it is posted to.
zq_json_kit::Json saleOrderStatusBody(int64_t id, int64_t changeStatus) {
    zq_json_kit::Json body = saleOrderIdBody(id);
    body["changeStatus"] = changeStatus;
    return body;
}
// "type" serves two purposes: the build calls put the kind of document to prepare there, the void
// call its reason text.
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
                                                 ErpDocumentSave& save, bool editing) {
    // The post goes through the caller's ErpDocumentSave instead of apiPost, so the save object
    // sees both the body and whether this is an edit.
    return save.save<bool>(api, "/business/saleOrder/saveForApp", erpWireJson(body.json()), editing);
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

// Shares its path with saleOrderBuildInvoice; the type string alone selects the document, so
// string and converter must be changed together.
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

namespace {

// Returns nullopt when the number is missing, the request fails or no listed row matches, so
// nullopt does not prove that the order was not booked. The body must be a JSON object, as value()
// throws on other types.
QCoro::Task<std::optional<int64_t>> bookedSaleOrderOf(zq_http_kit::ApiService& api,
                                                      const nlohmann::ordered_json& body) {
    // form and number are copies taken before the first co_await, so nothing reads the body
    // reference after the coroutine has suspended.
    const auto form = body.value("form", nlohmann::ordered_json::object());
    const auto number = form.value("number", nlohmann::ordered_json());
    // Without a number there is nothing to match, so no request is sent.
    if (!number.is_string() || number.get<std::string>().empty()) co_return std::nullopt;
    // Searches by keyword and looks at the first 20 rows only.
    auto listing = data_module::apiPost<zq_json_kit::Json>(
        api, "/business/saleOrder/recordForApp",
        zq_json_kit::Json{{"page", 1}, {"pageSize", 20}, {"appSearchKeyword", number}});
    const auto page = co_await std::move(listing);
    if (page.isLeft() || !page.right() || !page.right()->is_object()) co_return std::nullopt;
    // The number must match exactly: when searching for "SO-1", a listed "SO-10" is passed over.
    // The first match wins.
    for (const auto& row : page.right()->value("data", zq_json_kit::Json::array()))
        if (row.is_object() && row.value("number", zq_json_kit::Json()) == number)
            co_return erpSaveAnswerAs<int64_t>(row.value("id", zq_json_kit::Json()));
    co_return std::nullopt;
}

}  // namespace

ErpSaveKind saleOrderSaveKind() {
    // The label is a function, so the text is looked up whenever it is asked for and not fixed
    // when the kind is created. Designated initializers must keep the order in which the fields
    // are declared.
    return {.name = "saleOrder",
            .label = [] { return ErpTexts::current().sales_order(); },
            .asEditOf = &erpFormEditOf,
            .findBooked = &bookedSaleOrderOf};
}

}  // namespace erp_module
