#pragma once

#include "erp_module/src/http/erp_document_save.h"

#include <optional>
#include <string>

// The operations of deliveries (sale outbound orders) and of the documents related to one. Same
// pattern as erp_goods_api.h.

#include "erp_module/src/http/erp_goods_api.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace erp_module {

struct DeliveryInfoEntity;
struct DeliveryStatEntity;
struct InvoiceInfoEntity;
struct InvoiceRelationRecordEntity;
struct SaleDeliveryListVo;
struct DeliveryInfoForm;

// The server's answer for a document that no longer exists: the delivery screens leave its page.
inline constexpr const char* kDocumentGoneCode = "400000361";
// The related-document types of a delivery and of a sales order.
inline constexpr const char* kSaleOutboundRelationType = "SO_SALE_OUTBOUND_ORDER";
inline constexpr const char* kSaleOrderRelationType = "SO_SALE_ORDER";

// body: what DeliveryOrdersVo::toJson built. The editor builds it first, so a line whose tax
// selection is incomplete stops the save with its pricing failure before anything is sent.
// A create carries its request id.
QCoro::Task<ErpResult<int64_t>> saleOutboundOrderSave(zq_http_kit::ApiService& api,
                                                      nlohmann::ordered_json body, ErpDocumentSave& save,
                                                      bool editing);
// changeStatus 1 approves, 0 revokes the approval; the answers are not read.
QCoro::Task<ErpResult<nlohmann::ordered_json>> saleOutboundOrderExamine(zq_http_kit::ApiService& api,
                                                                        std::vector<int64_t> ids,
                                                                        int64_t changeStatus);
QCoro::Task<ErpResult<nlohmann::ordered_json>> saleOutboundOrderDestroy(zq_http_kit::ApiService& api,
                                                                        std::vector<int64_t> ids);
QCoro::Task<ErpResult<DeliveryInfoEntity>> saleOutboundOrderInfo(zq_http_kit::ApiService& api, int64_t id);
// An invoice prepared from the delivery order (not saved).
QCoro::Task<ErpResult<InvoiceInfoEntity>> saleOutboundOrderBuild(zq_http_kit::ApiService& api, int64_t id);
QCoro::Task<ErpResult<std::vector<InvoiceRelationRecordEntity>>> billRelationList(
    zq_http_kit::ApiService& api, std::string type, int64_t keyId);

// A page of the delivery list and the total amount of the same query; a given token cancels the
// request with its bag.
QCoro::Task<ErpResult<PageEntity<DeliveryInfoForm>>> saleOutboundOrderRecord(
    zq_http_kit::ApiService& api, SaleDeliveryListVo query,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken = nullptr);
QCoro::Task<ErpResult<DeliveryStatEntity>> saleOutboundOrderTotalAmount(
    zq_http_kit::ApiService& api, SaleDeliveryListVo query,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken = nullptr);

// The delivery's save step: its answer names the document.
ErpSaveKind saleOutboundOrderSaveKind();

}  // namespace erp_module
