#include "erp_module/src/delivery/api/erp_delivery_api.h"

#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/delivery/vo/sale_delivery_list_vo.h"
#include "erp_module/src/entity/delivery_info_entity.h"
#include "erp_module/src/entity/invoice_info_entity.h"
#include "erp_module/src/entity/invoice_relation_record_entity.h"
#include "erp_module/src/http/erp_document_commands.h"
#include "erp_module/src/http/erp_request.h"
#include "erp_module/src/http/erp_response_converters.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <nlohmann/json.hpp>

namespace erp_module {

QCoro::Task<ErpResult<int64_t>> saleOutboundOrderSave(zq_http_kit::ApiService& api,
                                                      nlohmann::ordered_json body, ErpDocumentSave& save,
                                                      bool editing) {
    return save.save<int64_t>(api, "/business/saleOutboundOrder/save", erpWireJson(std::move(body)), editing);
}

QCoro::Task<ErpResult<nlohmann::ordered_json>> saleOutboundOrderExamine(zq_http_kit::ApiService& api,
                                                                        std::vector<int64_t> ids,
                                                                        int64_t changeStatus) {
    return erpPostCommand(api, "/business/saleOutboundOrder/examine",
                          erpIdsBody(ids, "changeStatus", changeStatus));
}

QCoro::Task<ErpResult<nlohmann::ordered_json>> saleOutboundOrderDestroy(zq_http_kit::ApiService& api,
                                                                        std::vector<int64_t> ids) {
    return erpPostCommand(api, "/business/saleOutboundOrder/destroy", erpIdsBody(ids));
}

QCoro::Task<ErpResult<DeliveryInfoEntity>> saleOutboundOrderInfo(zq_http_kit::ApiService& api, int64_t id) {
    return data_module::apiGet<DeliveryInfoEntity>(api, "/business/saleOutboundOrder/info", erpIdQuery(id),
                                                   &convertErpRecord<DeliveryInfoEntity>);
}

QCoro::Task<ErpResult<InvoiceInfoEntity>> saleOutboundOrderBuild(zq_http_kit::ApiService& api, int64_t id) {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["id"] = std::vector<int64_t>{id};
    body["type"] = "FN_SALE_ORDER_INVOICE";
    return data_module::apiPost<InvoiceInfoEntity>(api, "/business/saleOutboundOrder/build", std::move(body),
                                                   &convertErpRecord<InvoiceInfoEntity>);
}

QCoro::Task<ErpResult<std::vector<InvoiceRelationRecordEntity>>> billRelationList(
    zq_http_kit::ApiService& api, std::string type, int64_t keyId) {
    nlohmann::ordered_json query = nlohmann::ordered_json::object();
    query["type"] = type;
    query["keyId"] = keyId;
    return data_module::apiGet<std::vector<InvoiceRelationRecordEntity>>(
        api, "/business/billRelation/relationList", std::move(query),
        &convertErpList<InvoiceRelationRecordEntity>);
}

QCoro::Task<ErpResult<PageEntity<DeliveryInfoForm>>> saleOutboundOrderRecord(
    zq_http_kit::ApiService& api, SaleDeliveryListVo query,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken) {
    return erpCancellablePost<PageEntity<DeliveryInfoForm>>(api, "/business/saleOutboundOrder/record",
                                                            query.toJson(), &convertErpPage<DeliveryInfoForm>,
                                                            std::move(cancelToken));
}

QCoro::Task<ErpResult<DeliveryStatEntity>> saleOutboundOrderTotalAmount(
    zq_http_kit::ApiService& api, SaleDeliveryListVo query,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken) {
    return erpCancellablePost<DeliveryStatEntity>(api, "/business/saleOutboundOrder/getTotalAmount",
                                                  query.toJson(), &convertErpRecord<DeliveryStatEntity>,
                                                  std::move(cancelToken));
}

ErpSaveKind saleOutboundOrderSaveKind() {
    return {.name = "saleOutboundOrder", .label = [] { return ErpTexts::current().delivery(); }};
}

}  // namespace erp_module
