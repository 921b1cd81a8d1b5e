#pragma once

#include "erp_module/src/http/erp_document_save.h"

#include <optional>
#include <string>

// The operations of the other stock-in and stock-out documents; the document type chooses the
// side's path. Same pattern as erp_goods_api.h.

#include "erp_module/src/http/erp_goods_api.h"
#include "erp_module/src/other_stock/vo/other_stock_vo.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace zq_http_kit {
class APIDisposeBag;
}

namespace erp_module {

struct OtherStockLastCostEntity;
struct OtherStockOrderDetailEntity;
struct OtherStockRecordEntity;
struct OtherStockStatEntity;

// The answers of destroy and examine are not read: they arrive unconverted.
QCoro::Task<ErpResult<nlohmann::ordered_json>> otherStockOrderDestroy(zq_http_kit::ApiService& api,
                                                                      OtherStockDocumentType type,
                                                                      std::vector<int64_t> ids);
QCoro::Task<ErpResult<OtherStockOrderDetailEntity>> otherStockOrderInfo(zq_http_kit::ApiService& api,
                                                                        OtherStockDocumentType type,
                                                                        int64_t id);
// changeStatus 1 approves, 0 revokes the approval.
QCoro::Task<ErpResult<nlohmann::ordered_json>> otherStockOrderExamine(zq_http_kit::ApiService& api,
                                                                      OtherStockDocumentType type,
                                                                      std::vector<int64_t> ids,
                                                                      int64_t changeStatus);
// The document without its top-level null entries; answers the saved document's id. A create
// carries its request id.
QCoro::Task<ErpResult<int64_t>> otherStockOrderSave(zq_http_kit::ApiService& api, OtherStockDocumentType type,
                                                    OtherStockOrderDetailEntity detail, ErpDocumentSave& save,
                                                    bool editing);
QCoro::Task<ErpResult<std::vector<OtherStockLastCostEntity>>> listLastCost(
    zq_http_kit::ApiService& api, bool stockIn, std::vector<OtherStockLastCostItemVo> items);
// A given token cancels the request with its bag.
QCoro::Task<ErpResult<PageEntity<OtherStockRecordEntity>>> otherStockOrderRecord(
    zq_http_kit::ApiService& api, OtherStockListVo vo,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken = nullptr);
// The list's totals, asked with the list's own body.
QCoro::Task<ErpResult<OtherStockStatEntity>> otherStockOrderTotalAmount(
    zq_http_kit::ApiService& api, OtherStockListVo vo,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken = nullptr);

// The stock-in's or stock-out's save step: its answer names the document.
ErpSaveKind otherStockSaveKind(const OtherStockDocumentType& type);

}  // namespace erp_module
