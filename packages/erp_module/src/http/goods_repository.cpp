/*
 * Gives the goods screens one object over the free ERP request functions: each method picks the
 * service, starts the matching request and passes its result on unchanged. The sale number, SKU,
 * category tree, goods page and goods info methods use api_ directly and need it to be set. The
 * methods after service() also accept a service from DI, and answer an empty APIError without
 * sending anything when there is none. No method keeps a result, so each call asks the server
 * again.
 */
#include "erp_module/src/http/goods_repository.h"

#include "core_base/src/di/di.h"
#include "erp_module/src/entity/base_category_entity.h"
#include "erp_module/src/entity/brand_entity.h"
#include "erp_module/src/entity/custom_field_entity.h"
#include "erp_module/src/entity/goods_attribute_reference_group_entity.h"
#include "erp_module/src/entity/goods_attribute_reference_value_entity.h"
#include "erp_module/src/entity/goods_info_entity.h"
#include "erp_module/src/entity/goods_info_v3_entity.h"
#include "erp_module/src/entity/goods_unit_data.h"
#include "erp_module/src/entity/list_vo_entity.h"
#include "erp_module/src/entity/price_grade_entity.h"
#include "erp_module/src/entity/request_vo.h"
#include "erp_module/src/entity/sku_data.h"
#include "erp_module/src/entity/sku_entity.h"
#include "erp_module/src/http/erp_base_api.h"
#include "erp_module/src/http/erp_goods_info_v3_api.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

namespace erp_module {

QCoro::Task<ErpResult<std::string>> GoodsRepository::nextSaleOrderNumber() {
    // The copy lives in the coroutine frame and keeps the service alive while the request is
    // suspended, even if the repository is destroyed meanwhile. The request function takes only a
    // reference, so nothing else here would hold it. The other methods rely on the same copy.
    auto api = api_;
    // The namespace is needed: inside the class the bare name finds this method, not the free
    // function. Methods named differently from their request function can do without it.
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
    // The argument was taken by value, so it belongs to this frame and can be moved on without
    // touching the caller's object.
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
    // A missing price grade is passed on as missing, not turned into 0.
    auto request = erp_module::crmAppGoodsInfo(*api, goodsId, priceGradeId);
    co_return co_await std::move(request);
}

namespace {

// Shared by the number request and the custom field request, so both ask about the same module.
constexpr const char* kGoodsRepositoryModule = "goods";

// T has to be written out at each call, since there is no argument to deduce it from. The error is
// default-built and carries no server code or message from here.
template <class T>
ErpResult<T> goodsRepositoryNoService() {
    return core_module::Left<zq_http_kit::APIError>{zq_http_kit::APIError()};
}

}  // namespace

// The service given to the repository wins over the one in DI. The lookup runs on every call, so a
// service registered after the repository was built is still found. The result can be null, and
// callers have to test it before using it.
std::shared_ptr<zq_http_kit::ApiService> GoodsRepository::service() const {
    return api_ ? api_ : core_module::DI::tryGet<zq_http_kit::ApiService>();
}

QCoro::Task<ErpResult<GoodsInfoV3Entity>> GoodsRepository::crmAppGoodsInfoV3(int64_t goodsId) {
    auto api = service();
    // Has to come before the dereference below. The caller gets the missing service as an ordinary
    // failed result, the same way as a failed request, and needs no separate check.
    if (!api) co_return goodsRepositoryNoService<GoodsInfoV3Entity>();
    auto request = erp_module::crmAppGoodsInfoV3(*api, goodsId);
    co_return co_await std::move(request);
}

QCoro::Task<ErpResult<std::string>> GoodsRepository::nextGoodsNumber() {
    auto api = service();
    if (!api) co_return goodsRepositoryNoService<std::string>();
    auto request = getNextNumberByModule(*api, kGoodsRepositoryModule);
    co_return co_await std::move(request);
}

QCoro::Task<ErpResult<std::vector<GoodsAttributeReferenceGroupEntity>>>
GoodsRepository::attributeGroupListAll() {
    auto api = service();
    if (!api) co_return goodsRepositoryNoService<std::vector<GoodsAttributeReferenceGroupEntity>>();
    auto request = erp_module::attributeGroupListAll(*api);
    co_return co_await std::move(request);
}

QCoro::Task<ErpResult<std::vector<PriceGradeEntity>>> GoodsRepository::priceGradeListAll() {
    auto api = service();
    if (!api) co_return goodsRepositoryNoService<std::vector<PriceGradeEntity>>();
    auto request = erp_module::priceGradeListAll(*api);
    co_return co_await std::move(request);
}

QCoro::Task<ErpResult<PageEntity<GoodsUnitData>>> GoodsRepository::unitRecord() {
    auto api = service();
    if (!api) co_return goodsRepositoryNoService<PageEntity<GoodsUnitData>>();
    // One request with the load-all size stands for the whole list. No further page is fetched
    // here, so units beyond that size would not appear.
    auto request = erp_module::unitRecord(*api, 1, kErpLoadAllSize, std::string());
    co_return co_await std::move(request);
}

QCoro::Task<ErpResult<PageEntity<BaseCategoryEntity>>> GoodsRepository::categoryRecord() {
    auto api = service();
    if (!api) co_return goodsRepositoryNoService<PageEntity<BaseCategoryEntity>>();
    // Read in a single request like the units, with the same limit.
    auto request = erp_module::categoryRecord(*api, 1, kErpLoadAllSize, std::string());
    co_return co_await std::move(request);
}

QCoro::Task<ErpResult<std::vector<BrandEntity>>> GoodsRepository::brandListAll() {
    auto api = service();
    if (!api) co_return goodsRepositoryNoService<std::vector<BrandEntity>>();
    auto request = erp_module::brandListAll(*api);
    co_return co_await std::move(request);
}

QCoro::Task<ErpResult<PageEntity<GoodsAttributeReferenceValueEntity>>> GoodsRepository::attributeRecords(
    int64_t attributeGroupId) {
    auto api = service();
    if (!api) co_return goodsRepositoryNoService<PageEntity<GoodsAttributeReferenceValueEntity>>();
    auto request = attributeRecord(*api, attributeGroupId);
    co_return co_await std::move(request);
}

QCoro::Task<ErpResult<std::vector<CustomFieldEntity>>> GoodsRepository::goodsCustomFields() {
    auto api = service();
    if (!api) co_return goodsRepositoryNoService<std::vector<CustomFieldEntity>>();
    auto request = userDefinedConfigByModule(*api, kGoodsRepositoryModule);
    co_return co_await std::move(request);
}

QCoro::Task<ErpResult<std::vector<SkuData>>> GoodsRepository::generateSkuData(
    nlohmann::ordered_json attributes, std::optional<int64_t> goodsId, std::string number) {
    auto api = service();
    if (!api) co_return goodsRepositoryNoService<std::vector<SkuData>>();
    // An absent id goes out as an empty text, and 42 as "42". An id of 0 is sent as "0", so it
    // stays distinct from no id.
    auto request = erp_module::generateSkuData(
        *api, std::move(attributes), goodsId ? std::to_string(*goodsId) : std::string(), std::move(number));
    co_return co_await std::move(request);
}

QCoro::Task<ErpResult<bool>> GoodsRepository::existRelationData(std::vector<int64_t> skuIds) {
    auto api = service();
    if (!api) co_return goodsRepositoryNoService<bool>();
    // The ids are moved into the request, so skuIds must not be read after this line.
    auto request = erp_module::existRelationData(*api, std::move(skuIds));
    co_return co_await std::move(request);
}

// The body is taken over, but save is only referenced: the caller has to keep it alive until the
// task has finished, not just until the call returns.
QCoro::Task<ErpResult<int64_t>> GoodsRepository::saveGoods(nlohmann::ordered_json body, ErpDocumentSave& save,
                                                           bool editing) {
    auto api = service();
    // Leaves before save is handed on, so without a service its state stays as the caller left it.
    if (!api) co_return goodsRepositoryNoService<int64_t>();
    auto request = erp_module::saveGoods(*api, std::move(body), save, editing);
    co_return co_await std::move(request);
}

}  // namespace erp_module
