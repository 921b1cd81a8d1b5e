#pragma once

// The ERP operations that read customers, suppliers, salespeople, settings and document numbers,
// upload files and check a customer's credit limit. Same pattern as erp_goods_api.h.

#include "erp_module/src/http/erp_goods_api.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace data_module {
struct UploadImageEntity;
}

namespace erp_module {

struct BottomSheetSelectorEntity;
struct BusinessConfigEntity;
struct CountryEntity;
struct CurrencyEntity;
struct CustomerListVo;
struct CustomFieldEntity;
struct CustomerCreditLimitEntity;
struct CustomerEntity;
struct EmployeeEntity;
struct EtimsPaymentEntity;
struct ExchangeRateEntity;
struct ExpElectEntity;
struct PaybackPeriodEntity;
struct PersonElectListVoEntity;
struct PriceGradeEntity;
struct ShippingAddressEntity;
struct SupplierListVO;
struct SupplierRecordEntity;
struct TaskStatusReq;
struct TaskStatusResp;
struct UploadImageEntity;
struct UserElectEntity;

// The refusal of a document whose customer is over its credit limit; its message is for the user.
inline constexpr const char* kCreditLimitRefusedCode = "400005300";

QCoro::Task<ErpResult<PageEntity<SupplierRecordEntity>>> supplierElect(zq_http_kit::ApiService& api,
                                                                       SupplierListVO vo);
// isIgnoreCustomerScope is sent only when given.
QCoro::Task<ErpResult<CustomerEntity>> customerInfo(
    zq_http_kit::ApiService& api, int64_t id, std::optional<int64_t> isIgnoreCustomerScope = std::nullopt);
QCoro::Task<ErpResult<BusinessConfigEntity>> getBusinessConfigAll(zq_http_kit::ApiService& api);
// The next document number of a module ("other_outbound_order", "sale_order_invoice" ...).
QCoro::Task<ErpResult<std::string>> getNextNumberByModule(zq_http_kit::ApiService& api, std::string module);
QCoro::Task<ErpResult<std::string>> nextSaleOrderNumber(zq_http_kit::ApiService& api);
QCoro::Task<ErpResult<std::string>> nextSaleOutboundOrderNumber(zq_http_kit::ApiService& api);
// The custom field definitions of a module ("customer", "goods").
QCoro::Task<ErpResult<std::vector<CustomFieldEntity>>> userDefinedConfigByModule(zq_http_kit::ApiService& api,
                                                                                 std::string module);
QCoro::Task<ErpResult<ExchangeRateEntity>> getLastNewExchangeRate(
    zq_http_kit::ApiService& api, int64_t currencyId,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken = nullptr);
// Makes `rate` (per magnifyNum units of the foreign currency) the company's latest rate.
QCoro::Task<ErpResult<ExchangeRateEntity>> updateExchangeRate(zq_http_kit::ApiService& api, std::string rate,
                                                              int64_t foreignCurrencyId, int64_t magnifyNum);
QCoro::Task<ErpResult<bool>> wareHouseIdUnique(zq_http_kit::ApiService& api);
// A customer's delivery addresses; absent when the server sends none.
QCoro::Task<ErpResult<std::vector<ShippingAddressEntity>>> deliveryAddressList(zq_http_kit::ApiService& api,
                                                                               int64_t customerId);
QCoro::Task<ErpResult<int64_t>> digitaxIntegrationStatus(zq_http_kit::ApiService& api);
// The salesperson picker; unset filter keys are left out.
QCoro::Task<ErpResult<PageEntity<EmployeeEntity>>> salesmanPersonElect(zq_http_kit::ApiService& api,
                                                                       PersonElectListVoEntity vo);
// "id" always goes, null when not given.
QCoro::Task<ErpResult<std::vector<PaybackPeriodEntity>>> paybackPeriodList(
    zq_http_kit::ApiService& api, std::optional<int64_t> id = std::nullopt);
QCoro::Task<ErpResult<PageEntity<ExpElectEntity>>> expElect(
    zq_http_kit::ApiService& api, int64_t page, int64_t size, std::string query = "",
    std::optional<std::vector<int64_t>> ids = std::nullopt);

// The selector lists. Paged ones take the sheet's page number; the list ones answer everything.
// The customers of the app's customer list and pickers; unset filter keys are left out. Without a
// token a request gets one of its own that nobody else can cancel.
QCoro::Task<ErpResult<PageEntity<CustomerEntity>>> customerAppRecord(
    zq_http_kit::ApiService& api, CustomerListVo vo,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken = nullptr);
QCoro::Task<ErpResult<std::vector<PriceGradeEntity>>> priceGradeListAll(
    zq_http_kit::ApiService& api, std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken = nullptr);
QCoro::Task<ErpResult<std::vector<CountryEntity>>> countryList(zq_http_kit::ApiService& api,
                                                               std::string query);
// Page 1 of 1000 currencies; unset ids go as null. The answer is read as a list, or as a page's data.
QCoro::Task<ErpResult<std::vector<CurrencyEntity>>> exchangeRateRecordElement(
    zq_http_kit::ApiService& api, std::string query, std::optional<int64_t> foreignCurrencyId,
    std::optional<int64_t> localCurrencyId);
QCoro::Task<ErpResult<std::vector<EtimsPaymentEntity>>> etimsSalesPaymentTypes(zq_http_kit::ApiService& api);
// The fund accounts usable for the currency; "currencyId" goes as null when not given.
QCoro::Task<ErpResult<PageEntity<BottomSheetSelectorEntity>>> accountElect(zq_http_kit::ApiService& api,
                                                                           int64_t page, int64_t size,
                                                                           std::string query,
                                                                           std::optional<int64_t> currencyId);
QCoro::Task<ErpResult<PageEntity<BottomSheetSelectorEntity>>> retailStoreElect(zq_http_kit::ApiService& api,
                                                                               int64_t page, int64_t size,
                                                                               std::string query);
QCoro::Task<ErpResult<PageEntity<UserElectEntity>>> userElect(zq_http_kit::ApiService& api, int64_t page,
                                                              int64_t size, std::string query);

// Uploads: one part "file" under the given name, typed by the name's extension.
QCoro::Task<ErpResult<UploadImageEntity>> uploadRandomName(zq_http_kit::ApiService& api, std::string bytes,
                                                           std::string fileName);
QCoro::Task<ErpResult<data_module::UploadImageEntity>> uploadRandomNameData(zq_http_kit::ApiService& api,
                                                                            std::string bytes,
                                                                            std::string fileName);
// The local file under its own name; an unreadable file fails the request.
QCoro::Task<ErpResult<data_module::UploadImageEntity>> uploadRandomNameFile(zq_http_kit::ApiService& api,
                                                                            std::string filePath);
// The content type of an upload part: by the name's extension, "application/octet-stream" when unknown.
std::string uploadPartType(const std::string& fileName);

// The check before a sales document is saved or approved; "id" is left out for a new document.
// A null answer, or one without "customerAmount", is within the limit.
QCoro::Task<ErpResult<CustomerCreditLimitEntity>> customerCreditLimitCheck(
    zq_http_kit::ApiService& api, int64_t customerId, std::optional<int64_t> id, std::string number,
    std::string total, int64_t remind = 0, int64_t limitType = 0);

// One visit of a salesman at a buyer: how far it got, its task and rules.
QCoro::Task<ErpResult<TaskStatusResp>> getTaskInfoNew(zq_http_kit::ApiService& api, TaskStatusReq request);

}  // namespace erp_module
