#pragma once

// The lists the goods option sheets, the carrier sheet and the customer category sheet read.
// Same pattern as erp_goods_api.h: free functions over ApiService, answering ErpResult.

#include "erp_module/src/http/erp_goods_api.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace erp_module {

class SaleTaxSelection;
struct BaseCategoryEntity;
struct CarrierEntity;
struct TaxTypeEntity;

// Texts default to "" when missing or null; integers are read from their text, 0 when that fails.
struct EtimsCountryEntity {
    int64_t id = 0;
    std::string countryCode;
    std::string countryNameEn;
    std::string countryNameCn;
    static EtimsCountryEntity fromJson(const nlohmann::ordered_json& object);
};

// One code of the packaging-unit or quantity-unit list.
struct EtimsCodeEntity {
    std::string code;
    std::string codeName;
    std::string codeDescription;
    static EtimsCodeEntity fromJson(const nlohmann::ordered_json& object);
};

struct EtimsItemClassificationEntity {
    int64_t id = 0;
    std::string itemClsCd;
    std::string itemClsNm;
    std::string itemClsNmDescription;
    int64_t itemClsLvl = 0;
    static EtimsItemClassificationEntity fromJson(const nlohmann::ordered_json& object);
};

// The integer in a JSON value's text ("12", 12, "x" gives 0).
int64_t etimsIntegerOf(const nlohmann::ordered_json& value);

QCoro::Task<ErpResult<std::vector<EtimsCountryEntity>>> etimsCountryList(zq_http_kit::ApiService& api);
QCoro::Task<ErpResult<std::vector<EtimsCodeEntity>>> etimsQuantityUnitList(zq_http_kit::ApiService& api);
QCoro::Task<ErpResult<std::vector<EtimsCodeEntity>>> etimsPackagingUnitList(zq_http_kit::ApiService& api);
// 20 a page; the search text goes as "searchWord", unchanged.
QCoro::Task<ErpResult<PageEntity<EtimsItemClassificationEntity>>> etimsItemClassificationPage(
    zq_http_kit::ApiService& api, int64_t page, std::string searchWord);
QCoro::Task<ErpResult<PageEntity<TaxTypeEntity>>> taxTypeDropdownPage(zq_http_kit::ApiService& api,
                                                                      int64_t page, std::string query);
// Only the groups enabled for selection (a missing flag counts as enabled).
QCoro::Task<ErpResult<std::vector<SaleTaxSelection>>> taxGroupAvailableSelections(
    zq_http_kit::ApiService& api, std::string query);
QCoro::Task<ErpResult<std::vector<CarrierEntity>>> getCarrierList(zq_http_kit::ApiService& api);
QCoro::Task<ErpResult<std::vector<BaseCategoryEntity>>> customerCategoryStore(zq_http_kit::ApiService& api);

// The payload conversions, as the requests apply them: an answer that is not a list is an empty
// list; a list element that is not an object fails the request (tax groups skip it instead).
std::optional<std::vector<EtimsCountryEntity>> etimsCountriesOf(const nlohmann::ordered_json& info);
std::optional<std::vector<EtimsCodeEntity>> etimsCodesOf(const nlohmann::ordered_json& info);
// "page" is the page asked for, the default of "current".
std::optional<PageEntity<EtimsItemClassificationEntity>> etimsClassificationPageOf(
    const nlohmann::ordered_json& info, int64_t page);
std::optional<std::vector<SaleTaxSelection>> taxGroupSelectionsOf(const nlohmann::ordered_json& info);

}  // namespace erp_module
