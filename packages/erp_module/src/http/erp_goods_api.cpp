/*
 * Sends the requests for goods, SKUs, warehouses, stock and batches and turns the answers into
 * entities. An operation builds a JSON body or query and hands it to the shared request code with
 * a server path and a converter; the converter decides whether odd content means an empty result,
 * a skipped record or a failure. Saving takes another way: saveGoods goes through the caller's
 * ErpDocumentSave, goodsSaveKind describes the goods to that step, and both read the saved id with
 * the same function. Nothing is kept here between calls.
 */
#include "erp_module/src/http/erp_goods_api.h"

#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/base_category_entity.h"
#include "erp_module/src/entity/batch_entity.h"
#include "erp_module/src/entity/brand_entity.h"
#include "erp_module/src/entity/default_warehouse_entity.h"
#include "erp_module/src/entity/goods_attribute_reference_group_entity.h"
#include "erp_module/src/entity/goods_attribute_reference_value_entity.h"
#include "erp_module/src/entity/goods_info_entity.h"
#include "erp_module/src/entity/goods_stock_entity.h"
#include "erp_module/src/entity/goods_unit_data.h"
#include "erp_module/src/entity/list_vo_entity.h"
#include "erp_module/src/entity/request_vo.h"
#include "erp_module/src/entity/sku_data.h"
#include "erp_module/src/entity/sku_entity.h"
#include "erp_module/src/entity/warehouse_entity.h"
#include "erp_module/src/http/erp_document_save.h"
#include "erp_module/src/http/erp_page_converters.h"
#include "erp_module/src/http/erp_request.h"
#include "erp_module/src/http/erp_response_converters.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"
#include "zq_json_kit/src/json_or_null.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {
// "page", "size", "query" and "state" true: the unit and category lists show active entries only.
Json erpGoodsApiActiveRecordBody(int64_t page, int64_t size, const std::string& query) {
    // unitRecord, categoryRecord and brandRecord share this body, so a key changed here changes
    // all three requests. attributeRecord builds its own, since it filters by group and not by
    // text.
    Json body = Json::object();
    body["page"] = page;
    body["size"] = size;
    body["query"] = query;
    body["state"] = true;
    return body;
}

// Gives an empty list, not a missing one, when erpLenientRecordList finds no list in the payload.
// An entry that is no object or not usable is skipped and the rest are kept: of five entries with
// one text and one unusable group, three come back.
std::optional<std::vector<GoodsAttributeReferenceGroupEntity>> erpGoodsApiUsableGroups(const Json& payload) {
    std::vector<GoodsAttributeReferenceGroupEntity> groups;
    if (const Json* items = erpLenientRecordList(payload)) {
        for (const Json& item : *items) {
            if (!item.is_object()) continue;
            auto group = GoodsAttributeReferenceGroupEntity::fromJson(item);
            if (group.isUsable()) groups.push_back(std::move(group));
        }
    }
    return groups;
}

// Accepts a boolean, a whole number (0 is no, 2 is yes), null as no, and four texts that must
// match exactly. The text "True", the text "2" and a fraction such as 1.0 are failures: read as
// no, they would report SKUs as unused without knowing it.
std::optional<bool> erpGoodsApiRelationAnswer(const Json& payload) {
    if (payload.is_null()) return false;
    if (payload.is_boolean()) return payload.get<bool>();
    if (payload.is_number_integer()) return payload.get<int64_t>() != 0;
    if (payload.is_string()) {
        const auto text = payload.get<std::string>();
        if (text == "true" || text == "1") return true;
        if (text == "false" || text == "0") return false;
    }
    detail::failErpPayload("bool", "it is " + zq_json_kit::kindName(payload));
    return std::nullopt;
}

// Takes 42 and the text "42" alike. Unlike erpGoodsApiRelationAnswer it does not call
// failErpPayload, so a save answered with true stays a success, just without an id.
std::optional<int64_t> erpGoodsApiSavedId(const Json& payload) {
    if (payload.is_number_integer()) return payload.get<int64_t>();
    if (payload.is_string()) {
        if (const auto whole = attributeWholeNumber(payload)) return whole;
    }
    return std::nullopt;  // saved all the same: the caller keeps the id it has
}

// A goods detail's query: the goods at the grade's prices, for no customer.
Json goodsInfoQuery(int64_t goodsId, std::optional<int64_t> priceGradeId) {
    Json query = Json::object();
    query["goodsId"] = goodsId;
    // The key is set to null here, while crmAppScanBarcode leaves its customerId out when there is
    // no customer.
    query["customerId"] = nullptr;
    query["priceGradeId"] = zq_json_kit::jsonOrNull(priceGradeId);
    return query;
}

}  // namespace

// size stands before page here, the other way round than in unitRecord, categoryRecord and
// brandRecord. Both are int64_t, so swapped arguments still compile: 20, 1 asks for the first page
// of twenty, 1, 20 for the twentieth page of one.
QCoro::Task<ErpResult<PageEntity<BatchEntity>>> getWarehouseBatchList(zq_http_kit::ApiService& api,
                                                                      int64_t skuId, int64_t goodsId,
                                                                      int64_t warehouseId, int64_t size,
                                                                      int64_t page) {
    Json body = Json::object();
    body["goodSpecificsInfoId"] = skuId;
    body["goodsId"] = goodsId;
    body["page"] = page;
    body["pageType"] = 0;
    body["size"] = size;
    body["warehouseId"] = warehouseId;
    return data_module::apiPost<PageEntity<BatchEntity>>(api, "/inventory/goodBatches/getWarehouseBatchList",
                                                         std::move(body), &convertErpPage<BatchEntity>);
}

QCoro::Task<ErpResult<GoodsInfoEntity>> crmAppGoodsInfo(zq_http_kit::ApiService& api, int64_t goodsId,
                                                        std::optional<int64_t> priceGradeId) {
    return data_module::apiGet<GoodsInfoEntity>(api, "/base/goods/crmAppGoodsInfo",
                                                goodsInfoQuery(goodsId, priceGradeId),
                                                &convertErpRecord<GoodsInfoEntity>);
}

// Goes through erpCancellablePost, not apiPost, so that the caller can give up the request by its
// token.
QCoro::Task<ErpResult<PageEntity<SkuEntity>>> crmAppGoodsPage(
    zq_http_kit::ApiService& api, GoodsListVoEntity filter,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken) {
    return erpCancellablePost<PageEntity<SkuEntity>>(api, "/base/goods/crmAppGoodsPage",
                                                     erpWireJson(filter.toJson()), &convertErpPage<SkuEntity>,
                                                     std::move(cancelToken));
}

// Built by hand instead of with apiGet so that the GET can carry a body. As a coroutine it keeps
// the builder alive in its frame until execute has finished; a plain function returning the task
// would destroy the builder with the request still under way.
QCoro::Task<ErpResult<std::vector<BaseCategoryEntity>>> crmAppCategoryTree(zq_http_kit::ApiService& api) {
    // The server reads the tree request's body even on a GET: an empty object goes along.
    auto builder = api.get<std::vector<BaseCategoryEntity>>("/base/goods/crmAppCategoryTree");
    builder.body(Json::object()).converter(&convertErpList<BaseCategoryEntity>);
    co_return co_await builder.execute();
}

QCoro::Task<ErpResult<DefaultWarehouseEntity>> getDefaultWarehouse(zq_http_kit::ApiService& api) {
    return data_module::apiGet<DefaultWarehouseEntity>(api, "/user/user/getDefaultWarehouse",
                                                       &convertErpRecord<DefaultWarehouseEntity>);
}

QCoro::Task<ErpResult<PageEntity<WarehouseEntity>>> warehouseElect(zq_http_kit::ApiService& api,
                                                                   std::string query) {
    Json body = Json::object();
    body["query"] = query;
    body["pageType"] = 0;
    return data_module::apiPost<PageEntity<WarehouseEntity>>(
        api, "/base/warehouse/warehouseElect", std::move(body), &convertErpPage<WarehouseEntity>);
}

QCoro::Task<ErpResult<std::vector<WarehouseEntity>>> crmAppGoodsWarehouse(zq_http_kit::ApiService& api,
                                                                          int64_t goodsId) {
    // The nested braces make an object with one key, not an array: for goods 7 the query is
    // {"goodsId":7}.
    return data_module::apiGet<std::vector<WarehouseEntity>>(api, "/base/goods/crmAppGoodsWarehouse",
                                                             Json{{"goodsId", goodsId}},
                                                             &convertErpList<WarehouseEntity>);
}

QCoro::Task<ErpResult<GoodsInfoEntity>> crmAppGoodsInfoV2(zq_http_kit::ApiService& api, int64_t goodsId,
                                                          std::optional<int64_t> priceGradeId) {
    Json query = goodsInfoQuery(goodsId, priceGradeId);
    // The one key by which this query differs from crmAppGoodsInfo's. goodsInfoQuery returns a
    // fresh object, so adding it here leaves the other request as it was.
    query["warehouseId"] = nullptr;
    return data_module::apiGet<GoodsInfoEntity>(api, "/base/goods/crmAppGoodsInfoV2", query,
                                                &convertErpRecord<GoodsInfoEntity>);
}

QCoro::Task<ErpResult<std::vector<SkuEntity>>> crmAppSkuInfo(zq_http_kit::ApiService& api, SkuInfoVo vo) {
    return data_module::apiPost<std::vector<SkuEntity>>(api, "/base/goods/crmAppSkuInfo", vo.toJson(),
                                                        &convertErpList<SkuEntity>);
}

QCoro::Task<ErpResult<SkuEntity>> crmAppScanBarcode(zq_http_kit::ApiService& api, std::string barcode,
                                                    std::optional<int64_t> customerId) {
    Json query = Json::object();
    query["barcode"] = std::move(barcode);
    // Tests whether a customer was given, not its value: customer 0 would be sent.
    if (customerId) query["customerId"] = *customerId;
    return data_module::apiGet<SkuEntity>(api, "/base/goods/crmAppScanBarcode", query,
                                          &convertErpRecord<SkuEntity>);
}

QCoro::Task<ErpResult<std::vector<GoodsStockEntity>>> getGoodsStock(zq_http_kit::ApiService& api,
                                                                    std::vector<GoodsStockVo> req) {
    // Made an array from the start for the empty case: without any item "req" goes as [], while a
    // default Json would go as null.
    Json list = Json::array();
    for (const auto& item : req) list.push_back(item.toJson());
    Json body = Json::object();
    body["req"] = std::move(list);
    return data_module::apiPost<std::vector<GoodsStockEntity>>(
        api, "/inventory/goodStock/getGoodsStock", std::move(body), &convertErpList<GoodsStockEntity>);
}

QCoro::Task<ErpResult<PageEntity<GoodsUnitData>>> unitRecord(zq_http_kit::ApiService& api, int64_t page,
                                                             int64_t size, std::string query) {
    return data_module::apiPost<PageEntity<GoodsUnitData>>(api, "/base/unit/record",
                                                           erpGoodsApiActiveRecordBody(page, size, query),
                                                           &convertErpPage<GoodsUnitData>);
}

QCoro::Task<ErpResult<PageEntity<BaseCategoryEntity>>> categoryRecord(zq_http_kit::ApiService& api,
                                                                      int64_t page, int64_t size,
                                                                      std::string query) {
    return data_module::apiPost<PageEntity<BaseCategoryEntity>>(
        api, "/base/category/record", erpGoodsApiActiveRecordBody(page, size, query),
        &convertErpPage<BaseCategoryEntity>);
}

QCoro::Task<ErpResult<PageEntity<BrandEntity>>> brandRecord(zq_http_kit::ApiService& api, int64_t page,
                                                            int64_t size, std::string query) {
    return data_module::apiPost<PageEntity<BrandEntity>>(
        api, "/base/brand/record", erpGoodsApiActiveRecordBody(page, size, query), &brandPage);
}

QCoro::Task<ErpResult<PageEntity<GoodsAttributeReferenceValueEntity>>> attributeRecord(
    zq_http_kit::ApiService& api, int64_t attributeGroupId) {
    Json body = Json::object();
    // Page and size are fixed and the caller has no say in them: of a group with 40 values, 10 are
    // not fetched.
    body["page"] = 1;
    body["size"] = 30;
    body["name"] = Json::array();
    body["data"] = Json::array();
    body["state"] = true;
    body["attributeGroupId"] = attributeGroupId;
    return data_module::apiPost<PageEntity<GoodsAttributeReferenceValueEntity>>(
        api, "/base/attribute/record", std::move(body), &attributeValuePage);
}

QCoro::Task<ErpResult<std::vector<BrandEntity>>> brandListAll(zq_http_kit::ApiService& api) {
    return data_module::apiPost<std::vector<BrandEntity>>(api, "/base/brand/listAll", Json::object(),
                                                          &convertErpList<BrandEntity>);
}

QCoro::Task<ErpResult<std::vector<GoodsAttributeReferenceGroupEntity>>> attributeGroupListAll(
    zq_http_kit::ApiService& api) {
    return data_module::apiPost<std::vector<GoodsAttributeReferenceGroupEntity>>(
        api, "/base/attributeGroup/listAll", Json::object(), &erpGoodsApiUsableGroups);
}

QCoro::Task<ErpResult<std::vector<SkuData>>> generateSkuData(zq_http_kit::ApiService& api,
                                                             nlohmann::ordered_json attributes,
                                                             std::string goodsId, std::string number) {
    Json body = Json::object();
    body["number"] = number;
    body["attributeDTOS"] = std::move(attributes);
    // A text here, not the int64_t of the other operations, so goods 12 goes out as "12" in
    // quotes.
    body["goodsId"] = goodsId;
    return data_module::apiPost<std::vector<SkuData>>(
        api, "/base/goods/generateSkuData", std::move(body),
        [](const Json& payload) -> std::optional<std::vector<SkuData>> {
            // Null becomes an empty list, so the caller gets a value to walk through instead of a
            // success without one. The lambda's return type is written out because its two returns
            // differ, a vector and an optional, and could not be deduced together.
            if (payload.is_null()) return std::vector<SkuData>{};
            return convertErpList<SkuData>(payload);
        });
}

QCoro::Task<ErpResult<bool>> existRelationData(zq_http_kit::ApiService& api, std::vector<int64_t> skuIds) {
    Json body = Json::object();
    // The vector becomes a JSON array; without ids it is [] and the request is sent all the same.
    body["ids"] = skuIds;
    return data_module::apiPost<bool>(api, "/base/goods/existRelationData", std::move(body),
                                      &erpGoodsApiRelationAnswer);
}

// The save step, not this function, tells an edit from a create. The reader replaces the default
// erpSaveAnswerAs and is called only when the answer has an info, so an answer without one is also
// a success with no id.
QCoro::Task<ErpResult<int64_t>> saveGoods(zq_http_kit::ApiService& api, nlohmann::ordered_json body,
                                          ErpDocumentSave& save, bool editing) {
    return save.save<int64_t>(api, "/base/goods/save", std::move(body), editing, &erpGoodsApiSavedId);
}

// The name is part of the key of a pending create, so a changed name no longer matches creates
// kept under the old one. asEditOf is not set, which means the default applies and the goods' body
// needs a "form" to take the id. label is a function, so the word is looked up when it is asked
// for, in the language current then.
ErpSaveKind goodsSaveKind() {
    return {.name = "goods",
            .label = [] { return ErpTexts::current().product(); },
            .bookedIdOf = &erpGoodsApiSavedId};
}

}  // namespace erp_module
