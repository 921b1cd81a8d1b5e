#include "erp_module/src/http/goods_repository.h"

#include "erp_module/src/entity/base_category_entity.h"
#include "erp_module/src/entity/goods_info_entity.h"
#include "erp_module/src/entity/list_vo_entity.h"
#include "erp_module/src/entity/request_vo.h"
#include "erp_module/src/entity/sku_entity.h"
#include "erp_module/src/http/erp_base_api.h"
#include "zq_http_kit/src/api_service.h"

namespace erp_module {

QCoro::Task<ErpResult<std::string>> GoodsRepository::nextSaleOrderNumber() {
    auto api = api_;
    auto request = erp_module::nextSaleOrderNumber(*api);
    co_return co_await std::move(request);
}

QCoro::Task<ErpResult<std::string>> GoodsRepository::nextSaleOutboundNumber() {
    auto api = api_;
    auto request = nextSaleOutboundOrderNumber(*api);
    co_return co_await std::move(request);
}

QCoro::Task<ErpResult<std::vector<SkuEntity>>> GoodsRepository::skuInfo(SkuInfoVo vo) {
    auto api = api_;
    auto request = crmAppSkuInfo(*api, std::move(vo));
    co_return co_await std::move(request);
}

QCoro::Task<ErpResult<std::vector<BaseCategoryEntity>>> GoodsRepository::crmAppCategoryTree() {
    auto api = api_;
    auto request = erp_module::crmAppCategoryTree(*api);
    co_return co_await std::move(request);
}

QCoro::Task<ErpResult<PageEntity<SkuEntity>>> GoodsRepository::crmAppGoodsPage(GoodsListVoEntity filter) {
    auto api = api_;
    auto request = erp_module::crmAppGoodsPage(*api, std::move(filter));
    co_return co_await std::move(request);
}

QCoro::Task<ErpResult<GoodsInfoEntity>> GoodsRepository::crmAppGoodsInfo(
    int64_t goodsId, std::optional<int64_t> priceGradeId) {
    auto api = api_;
    auto request = erp_module::crmAppGoodsInfo(*api, goodsId, priceGradeId);
    co_return co_await std::move(request);
}

}  // namespace erp_module
