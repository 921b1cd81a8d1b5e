#pragma once

// The ERP operations that read goods, categories, units, warehouses, stock and batches. Each is one
// request; the answer's "info" arrives converted, null as a success without a value, and every
// failure as a Left (never an exception).

#include "erp_module/src/entity/page_entity.h"
#include "zq_http_kit/src/api_error.h"

#include <QCoro/QCoroTask>

#include "core_base/src/base/either.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zq_http_kit {
class ApiService;
class APIDisposeBag;
}  // namespace zq_http_kit

namespace erp_module {

class ErpDocumentSave;
struct ErpSaveKind;

struct BaseCategoryEntity;
struct BatchEntity;
struct BrandEntity;
struct DefaultWarehouseEntity;
struct GoodsAttributeReferenceGroupEntity;
struct GoodsAttributeReferenceValueEntity;
struct GoodsInfoEntity;
struct GoodsListVoEntity;
struct GoodsStockEntity;
struct GoodsStockVo;
struct GoodsUnitData;
struct SkuData;
struct SkuEntity;
struct SkuInfoVo;
struct WarehouseEntity;

template <class T>
using ErpResult = core_module::Either<zq_http_kit::APIError, std::optional<T>>;

// The size with which the pickers load every unit or category at once.
inline constexpr int64_t kErpLoadAllSize = 999999999;

// One page of the batches of a SKU in a warehouse (the first unless asked).
QCoro::Task<ErpResult<PageEntity<BatchEntity>>> getWarehouseBatchList(zq_http_kit::ApiService& api,
                                                                      int64_t skuId, int64_t goodsId,
                                                                      int64_t warehouseId, int64_t size = 20,
                                                                      int64_t page = 1);
// The goods with its SKUs and stock for the pickers; the customer is never sent.
QCoro::Task<ErpResult<GoodsInfoEntity>> crmAppGoodsInfo(zq_http_kit::ApiService& api, int64_t goodsId,
                                                        std::optional<int64_t> priceGradeId = std::nullopt);
// A page of goods; without a token the request gets one of its own that nobody else can cancel.
QCoro::Task<ErpResult<PageEntity<SkuEntity>>> crmAppGoodsPage(
    zq_http_kit::ApiService& api, GoodsListVoEntity filter,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken = nullptr);
// The goods category tree.
QCoro::Task<ErpResult<std::vector<BaseCategoryEntity>>> crmAppCategoryTree(zq_http_kit::ApiService& api);
QCoro::Task<ErpResult<DefaultWarehouseEntity>> getDefaultWarehouse(zq_http_kit::ApiService& api);
// Warehouses matching the text; the empty text lists them all.
QCoro::Task<ErpResult<PageEntity<WarehouseEntity>>> warehouseElect(zq_http_kit::ApiService& api,
                                                                   std::string query);
// The warehouses that hold the goods.
QCoro::Task<ErpResult<std::vector<WarehouseEntity>>> crmAppGoodsWarehouse(zq_http_kit::ApiService& api,
                                                                          int64_t goodsId);
// The goods for the specification page; customer and warehouse are never sent.
QCoro::Task<ErpResult<GoodsInfoEntity>> crmAppGoodsInfoV2(zq_http_kit::ApiService& api, int64_t goodsId,
                                                          std::optional<int64_t> priceGradeId);
QCoro::Task<ErpResult<std::vector<SkuEntity>>> crmAppSkuInfo(zq_http_kit::ApiService& api, SkuInfoVo vo);
// The SKU a scanned barcode stands for, priced for the customer when one is given (else none is sent).
QCoro::Task<ErpResult<SkuEntity>> crmAppScanBarcode(zq_http_kit::ApiService& api, std::string barcode,
                                                    std::optional<int64_t> customerId = std::nullopt);
QCoro::Task<ErpResult<std::vector<GoodsStockEntity>>> getGoodsStock(zq_http_kit::ApiService& api,
                                                                    std::vector<GoodsStockVo> req);
// Active units; page 1, "" and kErpLoadAllSize load them all.
QCoro::Task<ErpResult<PageEntity<GoodsUnitData>>> unitRecord(zq_http_kit::ApiService& api, int64_t page,
                                                             int64_t size, std::string query);
// Active categories, paged like the units.
QCoro::Task<ErpResult<PageEntity<BaseCategoryEntity>>> categoryRecord(zq_http_kit::ApiService& api,
                                                                      int64_t page, int64_t size,
                                                                      std::string query);
// The active brands matching the text, a page at a time.
QCoro::Task<ErpResult<PageEntity<BrandEntity>>> brandRecord(zq_http_kit::ApiService& api, int64_t page,
                                                            int64_t size, std::string query);
// The first 30 usable values of an attribute group, for the goods editor's specification picker;
// the page is read by attributeValuePage.
QCoro::Task<ErpResult<PageEntity<GoodsAttributeReferenceValueEntity>>> attributeRecord(
    zq_http_kit::ApiService& api, int64_t attributeGroupId);
// Every brand of the company, for the goods editor.
QCoro::Task<ErpResult<std::vector<BrandEntity>>> brandListAll(zq_http_kit::ApiService& api);
// The usable attribute groups (an id, a name, not disabled), each with the values it carries; the
// list is found leniently and groups that are no maps are skipped.
QCoro::Task<ErpResult<std::vector<GoodsAttributeReferenceGroupEntity>>> attributeGroupListAll(
    zq_http_kit::ApiService& api);
// One SKU per combination of the attribute values ("id", "name", "attributeGroupId",
// "attributeGroupName" each), for the goods of that number; goodsId "" for a new goods. A null
// answer is no SKU; an item's missing keys read as 0, "" and the empty list.
QCoro::Task<ErpResult<std::vector<SkuData>>> generateSkuData(zq_http_kit::ApiService& api,
                                                             nlohmann::ordered_json attributes,
                                                             std::string goodsId, std::string number);
// Saves one goods through the editor's save step; the answer's id, none when "info" holds no whole
// number.
QCoro::Task<ErpResult<int64_t>> saveGoods(zq_http_kit::ApiService& api, nlohmann::ordered_json body,
                                          ErpDocumentSave& save, bool editing);
// The goods' save step: its answer names the goods.
ErpSaveKind goodsSaveKind();
// Whether business documents use one of the SKUs; an answer that is no yes or no is a failure.
QCoro::Task<ErpResult<bool>> existRelationData(zq_http_kit::ApiService& api, std::vector<int64_t> skuIds);

}  // namespace erp_module
