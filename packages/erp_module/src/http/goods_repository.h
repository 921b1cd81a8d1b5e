#pragma once

#include "erp_module/src/http/erp_goods_api.h"

#include <memory>
#include <string>
#include <vector>

namespace erp_module {

struct BaseCategoryEntity;
struct GoodsInfoEntity;
struct GoodsListVoEntity;
struct SkuEntity;
struct SkuInfoVo;

// The goods requests of the ERP documents, over one ApiService.
class GoodsRepository {
public:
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

private:
    std::shared_ptr<zq_http_kit::ApiService> api_;
};

}  // namespace erp_module
