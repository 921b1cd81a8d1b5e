#pragma once

#include "erp_module/src/http/erp_document_save.h"

// The ERP operations of the customer screens beside those the pickers share (customerAppRecord,
// priceGradeListAll and countryList are in erp_base_api.h). Same pattern as erp_goods_api.h.

#include "erp_module/src/http/erp_goods_api.h"

#include <memory>
#include <string>
#include <vector>

namespace erp_module {

struct CustomerListVo;
struct CustomerVOEntity;
struct PersonInfoEntity;
struct SaleInvoiceStatEntity;
struct VisitLogRecordEntity;

// The receivables total of the customers of a query, as the server writes it (a number answer
// comes as its text). Without a token the request gets one of its own.
QCoro::Task<ErpResult<std::string>> customerTotalBalance(
    zq_http_kit::ApiService& api, CustomerListVo vo,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken = nullptr);

// The salesperson record of a salesman id (the signed-in user's own, say).
QCoro::Task<ErpResult<PersonInfoEntity>> salesmanById(zq_http_kit::ApiService& api, std::string id);

// Creates a customer (no "id") or saves an existing one; the saved customer's id. The body goes
// with every key, absent values as null: the server clears what is sent empty.
// A create carries its request id.
QCoro::Task<ErpResult<int64_t>> customerAppSave(zq_http_kit::ApiService& api, CustomerVOEntity body,
                                                ErpDocumentSave& save, bool editing);

// The sales and invoice figures of the customers together.
QCoro::Task<ErpResult<SaleInvoiceStatEntity>> salesAndInvoiceStat(zq_http_kit::ApiService& api,
                                                                  std::vector<int64_t> customerIds);

// Approves a pending customer or revokes an approval: the server switches it.
QCoro::Task<ErpResult<zq_json_kit::Json>> customerUpdateAuditStatus(zq_http_kit::ApiService& api, int64_t id);

// Activates (status 1) or deactivates (status 0) a customer.
QCoro::Task<ErpResult<zq_json_kit::Json>> customerUpdateStatus(zq_http_kit::ApiService& api, int64_t id,
                                                               int status);

// Deletes a customer.
QCoro::Task<ErpResult<zq_json_kit::Json>> customerDestroy(zq_http_kit::ApiService& api, int64_t id);

// A page (from 1, 20 a page) of the customer's past visits; an absent page holds none.
QCoro::Task<ErpResult<PageEntity<VisitLogRecordEntity>>> appCustomerVisitRecordPage(
    zq_http_kit::ApiService& api, int64_t customerId, int64_t page);

// The customer's save step: a flat body, named by its top-level "id".
ErpSaveKind customerSaveKind();

}  // namespace erp_module
