/*
 * Forwards goods and numbering requests to the free API functions; each coroutine holds its own
 * reference to the service, which thus outlives a repository destroyed while the request is
 * pending.
 */
#include "erp_module/src/infrastructure/repository/goods_repository.h"

#include "erp_module/src/infrastructure/entity/sku_entity.h"
#include "erp_module/src/infrastructure/http/api_extension/erp_base_api.h"
#include "erp_module/src/infrastructure/vo/request_vo.h"
#include "zq_http_kit/src/api_service.h"

namespace erp_module {

QCoro::Task<ErpResult<std::string>> GoodsRepository::nextSaleOrderNumber() {
    auto api = api_;
    // The qualifier is needed: unqualified, the name would find this member and hide the free
    // function.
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

}  // namespace erp_module
