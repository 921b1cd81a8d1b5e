/*
 * Loads the choices offered when goods are edited, such as countries, unit codes, item
 * classifications, taxes, carriers and customer categories. The requests pass their answers to
 * converters; those defined here read fields through two small helpers that put a default in place
 * of a missing or null key. Content of the wrong overall shape gives an empty list, while a bad
 * element can fail the whole answer, and how strict that is differs between the eTIMS lists and
 * the tax selections.
 */
#include "erp_module/src/http/erp_goods_option_api.h"

#include "erp_module/src/entity/base_category_entity.h"
#include "erp_module/src/entity/carrier_entity.h"
#include "erp_module/src/entity/tax_type_entity.h"
#include "erp_module/src/http/erp_page_converters.h"
#include "erp_module/src/http/erp_request.h"
#include "erp_module/src/http/erp_response_converters.h"
#include "erp_module/src/tax/sale_tax_selection.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace erp_module {

namespace {

// Serves twice: as the size asked for in both paged requests and as the size assumed when a
// classification answer names none.
constexpr int64_t kGoodsOptionPageSize = 20;

// A missing or null key gives an empty text. Other kinds are written out as JSON, so a code sent
// as the number 12 reads as "12" and is not lost.
std::string goodsOptionText(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return {};
    return found->is_string() ? found->get<std::string>() : found->dump();
}

// The fallback stands in for a missing or null key only. A value that is present but unreadable
// gives 0 through etimsIntegerOf: with fallback 20, null reads as 20 and "abc" as 0.
int64_t goodsOptionInteger(const Json& object, const char* key, int64_t fallback) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return fallback;
    return etimsIntegerOf(*found);
}

// Every element converted as an object; one of another kind fails the whole list.
template <class T>
std::vector<T> goodsOptionObjects(const Json& list, const char* type) {
    // Null or an object in place of the list gives an empty result, so callers can pass on what
    // they found unchecked. Inside a list the rule is strict, because a dropped element would
    // leave a choice out unnoticed.
    std::vector<T> out;
    if (!list.is_array()) return out;
    for (const Json& element : list) {
        if (!element.is_object()) detail::failErpPayload(type, "an element is not an object");
        out.push_back(T::fromJson(element));
    }
    return out;
}

}  // namespace

// Numbers are turned to text first, so 12 and "12" take the same path. The whole text must be used
// up: "12.5" stops at the point and gives 0, not 12, and so do "+5", " 12", an empty text and a
// number too large for int64_t. A 0 can therefore mean unreadable as well as zero.
int64_t etimsIntegerOf(const Json& value) {
    const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    int64_t parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return parsed;
}

EtimsCountryEntity EtimsCountryEntity::fromJson(const Json& object) {
    return {goodsOptionInteger(object, "id", 0), goodsOptionText(object, "countryCode"),
            goodsOptionText(object, "countryNameEn"), goodsOptionText(object, "countryNameCn")};
}

EtimsCodeEntity EtimsCodeEntity::fromJson(const Json& object) {
    return {goodsOptionText(object, "code"), goodsOptionText(object, "codeName"),
            goodsOptionText(object, "codeDescription")};
}

EtimsItemClassificationEntity EtimsItemClassificationEntity::fromJson(const Json& object) {
    return {goodsOptionInteger(object, "id", 0), goodsOptionText(object, "itemClsCd"),
            goodsOptionText(object, "itemClsNm"), goodsOptionText(object, "itemClsNmDescription"),
            goodsOptionInteger(object, "itemClsLvl", 0)};
}

std::optional<std::vector<EtimsCountryEntity>> etimsCountriesOf(const Json& info) {
    return goodsOptionObjects<EtimsCountryEntity>(info, "EtimsCountryEntity");
}

std::optional<std::vector<EtimsCodeEntity>> etimsCodesOf(const Json& info) {
    return goodsOptionObjects<EtimsCodeEntity>(info, "EtimsCodeEntity");
}

// The asked page fills in for a missing "current", so paging can go on from the right place. A
// null answer to page 3 gives no data, total 0, size 20, current 3 and pages 0.
std::optional<PageEntity<EtimsItemClassificationEntity>> etimsClassificationPageOf(const Json& info,
                                                                                   int64_t page) {
    const Json object = info.is_object() ? info : Json::object();
    PageEntity<EtimsItemClassificationEntity> out;
    const auto data = object.find("data");
    // A missing "data" is passed on as null, which goodsOptionObjects reads as an empty list.
    out.data = goodsOptionObjects<EtimsItemClassificationEntity>(data == object.end() ? Json() : *data,
                                                                 "EtimsItemClassificationEntity");
    out.total = goodsOptionInteger(object, "total", 0);
    out.size = goodsOptionInteger(object, "size", kGoodsOptionPageSize);
    out.current = goodsOptionInteger(object, "current", page);
    out.pages = goodsOptionInteger(object, "pages", 0);
    return out;
}

// Takes a bare list or an object that holds it. "data" wins unless it is missing or null, then
// "records" is used: {"data":null,"records":[a]} gives a. A "data" of another kind, such as {},
// gives an empty result without a look at "records".
std::optional<std::vector<SaleTaxSelection>> taxGroupSelectionsOf(const Json& info) {
    Json list = info;
    if (info.is_object()) {
        const auto data = info.find("data");
        const auto records = info.find("records");
        if (data != info.end() && !data->is_null())
            list = *data;
        else
            list = records != info.end() ? *records : Json();
    }
    std::vector<SaleTaxSelection> out;
    if (!list.is_array()) return out;
    for (const Json& element : list) {
        if (!element.is_object()) continue;
        auto read = SaleTaxSelection::fromJson(element);
        // An element that is no object was skipped above, but an object that cannot be read fails
        // the whole answer. Only then is it asked whether it may be selected, so a disabled entry
        // must be readable too.
        if (read.isLeft()) detail::failErpPayload("SaleTaxSelection", read.left().message());
        if (read.right().enabledForSelection()) out.push_back(std::move(read.right()));
    }
    return out;
}

QCoro::Task<ErpResult<std::vector<EtimsCountryEntity>>> etimsCountryList(zq_http_kit::ApiService& api) {
    return data_module::apiGet<std::vector<EtimsCountryEntity>>(api, "/base/digitax/items/country/list",
                                                                &etimsCountriesOf);
}

QCoro::Task<ErpResult<std::vector<EtimsCodeEntity>>> etimsQuantityUnitList(zq_http_kit::ApiService& api) {
    return data_module::apiGet<std::vector<EtimsCodeEntity>>(api, "/base/digitax/items/enum/quantity-unit",
                                                             &etimsCodesOf);
}

QCoro::Task<ErpResult<std::vector<EtimsCodeEntity>>> etimsPackagingUnitList(zq_http_kit::ApiService& api) {
    return data_module::apiGet<std::vector<EtimsCodeEntity>>(api, "/base/digitax/items/enum/packaging-unit",
                                                             &etimsCodesOf);
}

QCoro::Task<ErpResult<PageEntity<EtimsItemClassificationEntity>>> etimsItemClassificationPage(
    zq_http_kit::ApiService& api, int64_t page, std::string searchWord) {
    Json body = Json::object();
    body["page"] = page;
    body["size"] = kGoodsOptionPageSize;
    body["searchWord"] = searchWord;
    auto builder =
        api.post<PageEntity<EtimsItemClassificationEntity>>("/base/digitax/items/item-classification/list");
    // The converter captures the page by value because etimsClassificationPageOf needs it when the
    // answer arrives. The coroutine keeps the builder alive until then.
    builder.body(std::move(body)).converter([page](const Json& info) {
        return etimsClassificationPageOf(info, page);
    });
    co_return co_await builder.execute();
}

QCoro::Task<ErpResult<PageEntity<TaxTypeEntity>>> taxTypeDropdownPage(zq_http_kit::ApiService& api,
                                                                      int64_t page, std::string query) {
    Json body = Json::object();
    body["page"] = page;
    // The size is fixed, so a caller gets further entries by raising the page, not by asking for
    // more at once.
    body["size"] = kGoodsOptionPageSize;
    body["query"] = query;
    return data_module::apiPost<PageEntity<TaxTypeEntity>>(api, "/base/taxType/dropdownPage", std::move(body),
                                                           &taxTypePage);
}

QCoro::Task<ErpResult<std::vector<SaleTaxSelection>>> taxGroupAvailableSelections(
    zq_http_kit::ApiService& api, std::string query) {
    return data_module::apiGet<std::vector<SaleTaxSelection>>(api, "/base/taxGroup/availableSelections",
                                                              Json{{"query", query}}, &taxGroupSelectionsOf);
}

QCoro::Task<ErpResult<std::vector<CarrierEntity>>> getCarrierList(zq_http_kit::ApiService& api) {
    // Both keys are fixed, so the caller cannot narrow the list here.
    Json body = Json::object();
    body["query"] = "";
    body["id"] = nullptr;
    return data_module::apiPost<std::vector<CarrierEntity>>(api, "/base/carrier/getCarrierList",
                                                            std::move(body), &convertErpList<CarrierEntity>);
}

QCoro::Task<ErpResult<std::vector<BaseCategoryEntity>>> customerCategoryStore(zq_http_kit::ApiService& api) {
    // Customer categories are read into the same entity as the goods categories, so a change to
    // BaseCategoryEntity::fromJson affects both.
    return data_module::apiGet<std::vector<BaseCategoryEntity>>(api, "/base/customerCategory/store",
                                                                &convertErpList<BaseCategoryEntity>);
}

}  // namespace erp_module
