#pragma once

#include "erp_module/src/http/erp_goods_api.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace erp_module {

struct BaseCategoryEntity;
struct BrandEntity;
struct CustomFieldEntity;
struct GoodsAttributeReferenceGroupEntity;
struct GoodsAttributeReferenceValueEntity;
struct GoodsInfoEntity;
struct GoodsInfoV3Entity;
struct GoodsUnitData;
struct PriceGradeEntity;
struct SkuData;
struct GoodsListVoEntity;
struct SkuEntity;
struct SkuInfoVo;

// The goods requests of the ERP documents and the goods editor, over one ApiService: the one given,
// else the one registered in DI at each call (an error answer when there is none).
class GoodsRepository {
public:
    GoodsRepository() = default;
    explicit GoodsRepository(std::shared_ptr<zq_http_kit::ApiService> api) : api_(std::move(api)) {}

    // The next number of the sales-order rule; absent when the server gives none.
    QCoro::Task<ErpResult<std::string>> nextSaleOrderNumber();
    QCoro::Task<ErpResult<std::string>> nextSaleOutboundNumber();
    // Current price data of the SKUs for the customer of the body.
    QCoro::Task<ErpResult<std::vector<SkuEntity>>> skuInfo(SkuInfoVo vo);
    // The goods picker's category tree, pages of goods and one goods with its SKUs.
    QCoro::Task<ErpResult<std::vector<BaseCategoryEntity>>> crmAppCategoryTree();
    QCoro::Task<ErpResult<PageEntity<SkuEntity>>> crmAppGoodsPage(GoodsListVoEntity filter);
    QCoro::Task<ErpResult<GoodsInfoEntity>> crmAppGoodsInfo(int64_t goodsId,
                                                            std::optional<int64_t> priceGradeId);

    // The goods editor's loads: the goods as it edits it, the next goods number, the option lists
    // (units and categories all in one page) and the values of one attribute group (at most 30).
    QCoro::Task<ErpResult<GoodsInfoV3Entity>> crmAppGoodsInfoV3(int64_t goodsId);
    QCoro::Task<ErpResult<std::string>> nextGoodsNumber();
    QCoro::Task<ErpResult<std::vector<GoodsAttributeReferenceGroupEntity>>> attributeGroupListAll();
    QCoro::Task<ErpResult<std::vector<PriceGradeEntity>>> priceGradeListAll();
    QCoro::Task<ErpResult<PageEntity<GoodsUnitData>>> unitRecord();
    QCoro::Task<ErpResult<PageEntity<BaseCategoryEntity>>> categoryRecord();
    QCoro::Task<ErpResult<std::vector<BrandEntity>>> brandListAll();
    QCoro::Task<ErpResult<PageEntity<GoodsAttributeReferenceValueEntity>>> attributeRecords(
        int64_t attributeGroupId);
    QCoro::Task<ErpResult<std::vector<CustomFieldEntity>>> goodsCustomFields();
    // The SKUs of every combination of the attributes; the number goes as typed.
    QCoro::Task<ErpResult<std::vector<SkuData>>> generateSkuData(nlohmann::ordered_json attributes,
                                                                 std::optional<int64_t> goodsId,
                                                                 std::string number);
    QCoro::Task<ErpResult<bool>> existRelationData(std::vector<int64_t> skuIds);
    QCoro::Task<ErpResult<int64_t>> saveGoods(nlohmann::ordered_json body, ErpDocumentSave& save,
                                              bool editing);

private:
    std::shared_ptr<zq_http_kit::ApiService> service() const;

    std::shared_ptr<zq_http_kit::ApiService> api_;
};

}  // namespace erp_module
