/*
 * Offers the ERP endpoints that several features share as free functions, which return a task
 * holding the typed result. Some hand a path, a body and a converter to a helper and return its
 * task; others fill a request builder and await it themselves. The converters make entities from
 * the JSON payload, with separate ones for a single record, a list and a page. No state is kept
 * between calls: the ApiService is borrowed by reference, and where a request can be cancelled the
 * caller passes the dispose bag.
 */
#include "erp_module/src/http/erp_base_api.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/api/map_ext.h"
#include "data_module/src/entity/upload_image_entity.h"
#include "erp_module/src/entity/bottom_sheet_selector_entity.h"
#include "erp_module/src/entity/business_config_entity.h"
#include "erp_module/src/entity/country_entity.h"
#include "erp_module/src/entity/currency_entity.h"
#include "erp_module/src/entity/custom_field_entity.h"
#include "erp_module/src/entity/customer_credit_limit_entity.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/etims_payment_entity.h"
#include "erp_module/src/entity/exchange_rate_entity.h"
#include "erp_module/src/entity/exp_elect_entity.h"
#include "erp_module/src/entity/list_vo_entity.h"
#include "erp_module/src/entity/payback_period_entity.h"
#include "erp_module/src/entity/price_grade_entity.h"
#include "erp_module/src/entity/request_vo.h"
#include "erp_module/src/entity/shipping_address_entity.h"
#include "erp_module/src/entity/supplier_record_entity.h"
#include "erp_module/src/entity/task_status_resp.h"
#include "erp_module/src/entity/upload_image_entity.h"
#include "erp_module/src/entity/user_elect_entity.h"
#include "erp_module/src/http/erp_page_converters.h"
#include "erp_module/src/http/erp_request.h"
#include "erp_module/src/http/erp_response_converters.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"
#include "zq_json_kit/src/json_or_null.h"

#include <QMimeDatabase>
#include <QMimeType>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace erp_module {

namespace {
constexpr const char* kErpUploadPath = "/file/file/uploadRandomName";

// The namespace is spelled out because erp_module has an UploadImageEntity of its own, which the
// plain name would pick.
std::optional<data_module::UploadImageEntity> erpBaseApiDataUpload(const Json& payload) {
    return data_module::fromJsonAsT<data_module::UploadImageEntity>(payload);
}

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> erpBaseApiFileBytes(const std::string& filePath) {
    // Binary mode keeps the bytes as they are; text mode would translate line endings on Windows
    // and damage an image.
    std::ifstream in(filePath, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    // An empty file copies nothing, which sets the fail bit on the string stream only. str() still
    // works, so the result is an empty string and not nullopt.
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return bytes.str();
}

// The currencies of a list answer, or of a page answer's "data".
std::optional<List<CurrencyEntity>> erpBaseApiCurrencies(const Json& payload) {
    // Accepts both shapes: {"data": [...]} is read from its inner list, and a bare [...] as it
    // stands. An object without "data" goes to the list converter whole.
    if (payload.is_object() && payload.contains("data"))
        return convertErpList<CurrencyEntity>(payload["data"]);
    return convertErpList<CurrencyEntity>(payload);
}

// The body shared by the paged searches; accountElect adds its own field to it.
Json erpBaseApiSearchPage(int64_t page, int64_t size, const std::string& query) {
    Json body = Json::object();
    body["page"] = page;
    body["size"] = size;
    body["query"] = query;
    return body;
}

}  // namespace

// Not a coroutine itself: the body is made from vo before the function returns, so the running
// request does not refer to the local vo.
QCoro::Task<ErpResult<PageEntity<SupplierRecordEntity>>> supplierElect(zq_http_kit::ApiService& api,
                                                                       SupplierListVO vo) {
    return data_module::apiPost<PageEntity<SupplierRecordEntity>>(
        api, "/base/supplier/supplierElect", vo.toJson(), &convertErpPage<SupplierRecordEntity>);
}

QCoro::Task<ErpResult<CustomerEntity>> customerInfo(zq_http_kit::ApiService& api, int64_t id,
                                                    std::optional<int64_t> isIgnoreCustomerScope) {
    Json query = Json::object();
    query["id"] = id;
    // Left out of the query when absent, instead of being sent as null.
    if (isIgnoreCustomerScope) query["isIgnoreCustomerScope"] = *isIgnoreCustomerScope;
    return data_module::apiGet<CustomerEntity>(api, "/base/customer/info", query,
                                               &convertErpRecord<CustomerEntity>);
}

// A POST with no body set. The builder is a local of this coroutine, so awaiting here keeps it
// alive until the request is done.
QCoro::Task<ErpResult<BusinessConfigEntity>> getBusinessConfigAll(zq_http_kit::ApiService& api) {
    auto builder = api.post<BusinessConfigEntity>("/base/businessConfig/getBusinessConfigAll");
    builder.converter(&convertErpRecord<BusinessConfigEntity>);
    co_return co_await builder.execute();
}

// The answer is a plain string, so no converter is set. The module is taken by value and so lives
// in the coroutine, whatever happens to the caller's string.
QCoro::Task<ErpResult<std::string>> getNextNumberByModule(zq_http_kit::ApiService& api, std::string module) {
    auto builder = api.get<std::string>("/system/numberRule/getNextNumberByModule");
    builder.query(Json{{"module", module}});
    co_return co_await builder.execute();
}

// Same endpoint as getNextNumberByModule, with the module fixed in the address instead of passed
// as a query object.
QCoro::Task<ErpResult<std::string>> nextSaleOrderNumber(zq_http_kit::ApiService& api) {
    auto builder = api.get<std::string>("/system/numberRule/getNextNumberByModule?module=sale_order");
    co_return co_await builder.execute();
}

// Like nextSaleOrderNumber, but for the module sale_outbound_order.
QCoro::Task<ErpResult<std::string>> nextSaleOutboundOrderNumber(zq_http_kit::ApiService& api) {
    auto builder =
        api.get<std::string>("/system/numberRule/getNextNumberByModule?module=sale_outbound_order");
    co_return co_await builder.execute();
}

// The module selects whose custom fields are listed, and goes out as a query parameter.
QCoro::Task<ErpResult<std::vector<CustomFieldEntity>>> userDefinedConfigByModule(zq_http_kit::ApiService& api,
                                                                                 std::string module) {
    return data_module::apiGet<std::vector<CustomFieldEntity>>(api, "/base/userDefinedConfig/getByModule",
                                                               Json{{"module", module}},
                                                               &convertErpList<CustomFieldEntity>);
}

QCoro::Task<ErpResult<std::vector<ShippingAddressEntity>>> deliveryAddressList(zq_http_kit::ApiService& api,
                                                                               int64_t customerId) {
    return data_module::apiGet<std::vector<ShippingAddressEntity>>(
        api, "/base/deliveryAddress/getAddressList", Json{{"customerId", customerId}},
        &convertErpList<ShippingAddressEntity>);
}

QCoro::Task<ErpResult<ExchangeRateEntity>> getLastNewExchangeRate(
    zq_http_kit::ApiService& api, int64_t currencyId,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken) {
    // A caller that passes no bag gets a private one, so cancelWith has a bag to work with in
    // either case; nothing outside can then cancel the request.
    if (!cancelToken) cancelToken = std::make_shared<zq_http_kit::APIDisposeBag>();
    // The id can be appended directly because a number needs no escaping in a query.
    auto builder = api.get<ExchangeRateEntity>("/base/exchangeRate/getLastNewExchangeRate?currencyId=" +
                                               std::to_string(currencyId));
    builder.converter(&convertErpRecord<ExchangeRateEntity>).cancelWith(cancelToken);
    co_return co_await builder.execute();
}

QCoro::Task<ErpResult<ExchangeRateEntity>> updateExchangeRate(zq_http_kit::ApiService& api, std::string rate,
                                                              int64_t foreignCurrencyId, int64_t magnifyNum) {
    Json body = Json::object();
    // The rate travels as text, so its decimals go out exactly as given and never pass through a
    // double.
    body["rate"] = rate;
    body["foreignCurrencyId"] = foreignCurrencyId;
    body["magnifyNum"] = magnifyNum;
    // Fixed for each update made here; callers cannot choose another type.
    body["rateType"] = 2;
    return data_module::apiPost<ExchangeRateEntity>(api, "/base/exchangeRate/updateRate", std::move(body),
                                                    &convertErpRecord<ExchangeRateEntity>);
}

// A POST with neither body nor converter; the payload is read directly as a bool.
QCoro::Task<ErpResult<bool>> wareHouseIdUnique(zq_http_kit::ApiService& api) {
    auto builder = api.post<bool>("/oms/tWThirdPartySync/wareHouseIdUnique");
    co_return co_await builder.execute();
}

// The status comes back as a bare integer, so no converter is needed.
QCoro::Task<ErpResult<int64_t>> digitaxIntegrationStatus(zq_http_kit::ApiService& api) {
    auto builder = api.get<int64_t>("/base/digitax/business/integration/getStatus");
    co_return co_await builder.execute();
}

QCoro::Task<ErpResult<PageEntity<EmployeeEntity>>> salesmanPersonElect(zq_http_kit::ApiService& api,
                                                                       PersonElectListVoEntity vo) {
    // Nulls are removed after the wire conversion, so the filter works on the body in the form it
    // is sent.
    return data_module::apiPost<PageEntity<EmployeeEntity>>(
        api, "/user/salesman/personElect", data_module::MapExt::removeNullValues(erpWireJson(vo.toJson())),
        &convertErpPage<EmployeeEntity>);
}

QCoro::Task<ErpResult<std::vector<PaybackPeriodEntity>>> paybackPeriodList(zq_http_kit::ApiService& api,
                                                                           std::optional<int64_t> id) {
    Json body = Json::object();
    // Without an id the key stays in the body with a null value, unlike in
    // customerCreditLimitCheck, which has nulls removed.
    body["id"] = id ? Json(*id) : Json(nullptr);
    return data_module::apiPost<std::vector<PaybackPeriodEntity>>(
        api, "/base/paybackPeriod/list", std::move(body), &convertErpList<PaybackPeriodEntity>);
}

QCoro::Task<ErpResult<PageEntity<ExpElectEntity>>> expElect(zq_http_kit::ApiService& api, int64_t page,
                                                            int64_t size, std::string query,
                                                            std::optional<std::vector<int64_t>> ids) {
    Json body = Json::object();
    body["page"] = page;
    body["size"] = size;
    body["query"] = query;
    // Absent and empty differ on the wire: no vector is sent as null, an empty one as [].
    body["ids"] = ids ? Json(*ids) : Json(nullptr);
    return data_module::apiPost<PageEntity<ExpElectEntity>>(api, "/base/expensesType/expElect",
                                                            std::move(body), &convertErpPage<ExpElectEntity>);
}

// The bag is handed on as received, so unlike getLastNewExchangeRate this function does not create
// one when it is null.
QCoro::Task<ErpResult<PageEntity<CustomerEntity>>> customerAppRecord(
    zq_http_kit::ApiService& api, CustomerListVo vo,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken) {
    return erpCancellablePost<PageEntity<CustomerEntity>>(api, "/base/customer/app/record", vo.toJson(),
                                                          &convertErpPage<CustomerEntity>,
                                                          std::move(cancelToken));
}

QCoro::Task<ErpResult<std::vector<PriceGradeEntity>>> priceGradeListAll(
    zq_http_kit::ApiService& api, std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken) {
    // There is nothing to filter by, yet the body is an empty JSON object and not null.
    return erpCancellablePost<std::vector<PriceGradeEntity>>(api, "/base/priceGrade/listAll", Json::object(),
                                                             &convertErpList<PriceGradeEntity>,
                                                             std::move(cancelToken));
}

QCoro::Task<ErpResult<std::vector<CountryEntity>>> countryList(zq_http_kit::ApiService& api,
                                                               std::string query) {
    Json body = Json::object();
    // The query goes out even when it is an empty string.
    body["query"] = query;
    return data_module::apiPost<std::vector<CountryEntity>>(api, "/base/country/listCountry", std::move(body),
                                                            &convertErpList<CountryEntity>);
}

QCoro::Task<ErpResult<std::vector<CurrencyEntity>>> exchangeRateRecordElement(
    zq_http_kit::ApiService& api, std::string query, std::optional<int64_t> foreignCurrencyId,
    std::optional<int64_t> localCurrencyId) {
    Json body = Json::object();
    // One page of up to 1000 entries is requested and no second page follows, so callers get a
    // plain list without paging.
    body["page"] = 1;
    body["query"] = query;
    body["size"] = 1000;
    // An absent currency id becomes null in the body, so both keys are present in each request.
    body["foreignCurrencyId"] = zq_json_kit::jsonOrNull(foreignCurrencyId);
    body["localCurrencyId"] = zq_json_kit::jsonOrNull(localCurrencyId);
    // Uses the converter that takes either a page or a bare list, which lets the result be a
    // vector in both cases.
    return data_module::apiPost<std::vector<CurrencyEntity>>(api, "/base/exchangeRate/recordElement",
                                                             std::move(body), &erpBaseApiCurrencies);
}

QCoro::Task<ErpResult<std::vector<EtimsPaymentEntity>>> etimsSalesPaymentTypes(zq_http_kit::ApiService& api) {
    return data_module::apiGet<std::vector<EtimsPaymentEntity>>(api, "/base/digitax/sales/enum/payment-type",
                                                                &convertErpList<EtimsPaymentEntity>);
}

QCoro::Task<ErpResult<PageEntity<BottomSheetSelectorEntity>>> accountElect(
    zq_http_kit::ApiService& api, int64_t page, int64_t size, std::string query,
    std::optional<int64_t> currencyId) {
    Json body = erpBaseApiSearchPage(page, size, query);
    // Added to the common search body, with null standing for no currency filter.
    body["currencyId"] = zq_json_kit::jsonOrNull(currencyId);
    return data_module::apiPost<PageEntity<BottomSheetSelectorEntity>>(
        api, "/base/account/accountElect", std::move(body), &bottomSheetSelectorPage);
}

// Shares its search body and converter with accountElect, but has no filter beyond the query text.
QCoro::Task<ErpResult<PageEntity<BottomSheetSelectorEntity>>> retailStoreElect(zq_http_kit::ApiService& api,
                                                                               int64_t page, int64_t size,
                                                                               std::string query) {
    return data_module::apiPost<PageEntity<BottomSheetSelectorEntity>>(
        api, "/user/posRetailStore/retailStoreElect", erpBaseApiSearchPage(page, size, query),
        &bottomSheetSelectorPage);
}

QCoro::Task<ErpResult<PageEntity<UserElectEntity>>> userElect(zq_http_kit::ApiService& api, int64_t page,
                                                              int64_t size, std::string query) {
    return data_module::apiPost<PageEntity<UserElectEntity>>(
        api, "/user/user/userElect", erpBaseApiSearchPage(page, size, query), &userElectPage);
}

// Judges by the extension alone, so the file need not exist and its bytes are not looked at:
// "photo.png" gives image/png. A name with no known extension gives the general binary type.
std::string uploadPartType(const std::string& fileName) {
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(QString::fromStdString(fileName), QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault()) return "application/octet-stream";
    return type.name().toStdString();
}

QCoro::Task<ErpResult<UploadImageEntity>> uploadRandomName(zq_http_kit::ApiService& api, std::string bytes,
                                                           std::string fileName) {
    auto builder = api.post<UploadImageEntity>(kErpUploadPath);
    // Worked out before the upload call, because fileName is moved away there and could already be
    // empty if read in the same expression.
    const std::string type = uploadPartType(fileName);
    builder.uploadFile(std::move(bytes), std::move(fileName), {}, type)
        .converter(&convertErpRecord<UploadImageEntity>);
    co_return co_await builder.execute();
}

// Same upload as uploadRandomName, but the answer becomes the data_module entity for callers that
// work with that type.
QCoro::Task<ErpResult<data_module::UploadImageEntity>> uploadRandomNameData(zq_http_kit::ApiService& api,
                                                                            std::string bytes,
                                                                            std::string fileName) {
    auto builder = api.post<data_module::UploadImageEntity>(kErpUploadPath);
    const std::string type = uploadPartType(fileName);
    builder.uploadFile(std::move(bytes), std::move(fileName), {}, type).converter(&erpBaseApiDataUpload);
    co_return co_await builder.execute();
}

QCoro::Task<ErpResult<data_module::UploadImageEntity>> uploadRandomNameFile(zq_http_kit::ApiService& api,
                                                                            std::string filePath) {
    auto builder = api.post<data_module::UploadImageEntity>(kErpUploadPath);
    // Set ahead of the branch, so both ways of filling the body share it.
    builder.converter(&erpBaseApiDataUpload);
    if (auto bytes = erpBaseApiFileBytes(filePath)) {
        // Only the last part of the path is sent as the name: "a/b/c.jpg" goes out as "c.jpg", and
        // its type is taken from that.
        const std::string name = std::filesystem::path(filePath).filename().string();
        builder.uploadFile(std::move(*bytes), name, {}, uploadPartType(name));
    } else {
        builder.fileBody(filePath);  // fails the request the request layer's way
    }
    co_return co_await builder.execute();
}

QCoro::Task<ErpResult<CustomerCreditLimitEntity>> customerCreditLimitCheck(
    zq_http_kit::ApiService& api, int64_t customerId, std::optional<int64_t> id, std::string number,
    std::string total, int64_t remind, int64_t limitType) {
    Json body = Json::object();
    body["customerId"] = customerId;
    // An absent id is written as null first and then dropped by removeNullValues below, so the
    // request has no "id" key at all.
    body["id"] = id ? Json(*id) : Json(nullptr);
    body["number"] = number;
    // The total is passed as text, like the rate in updateExchangeRate, so no rounding happens on
    // the way.
    body["total"] = total;
    body["remind"] = remind;
    body["limitType"] = limitType;
    return data_module::apiPost<CustomerCreditLimitEntity>(
        api, "/business/customerCreditLimit/check", data_module::MapExt::removeNullValues(std::move(body)),
        &convertErpRecord<CustomerCreditLimitEntity>);
}

// The request object writes its own JSON, and the answer is read as a single record.
QCoro::Task<ErpResult<TaskStatusResp>> getTaskInfoNew(zq_http_kit::ApiService& api, TaskStatusReq request) {
    return data_module::apiPost<TaskStatusResp>(api, "/salesman/jdeTask/getTaskInfoNew", request.toJson(),
                                                &convertErpRecord<TaskStatusResp>);
}

}  // namespace erp_module
