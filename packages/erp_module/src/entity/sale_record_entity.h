#pragma once

#include "erp_module/src/entity/currency_entity.h"
#include "erp_module/src/entity/custom_field_value_entity.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/etims_info_entity.h"
#include "erp_module/src/entity/file_entity.h"
#include "erp_module/src/entity/sale_order_status.h"
#include "erp_module/src/entity/warehouse_entity.h"
#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <optional>
#include <string>

namespace erp_module {

// "goodPriceInTax" of a document whose goods prices include tax; any other value means without.
inline constexpr int64_t kGoodPriceInTax = 2;

// The header of a sales order or delivery order, and one row of their lists.
struct SaleRecordEntity {
    PAVU_ENTITY(SaleRecordEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<int64_t>, customerId);
    PAVU_FIELD(Opt<int64_t>, priceGradeId);
    PAVU_FIELD(Opt<std::string>, priceGradeName);
    PAVU_FIELD(Opt<CustomerEntity>, customerData);
    PAVU_FIELD(Opt<std::string>, time);     // order date and time
    PAVU_FIELD(Opt<std::string>, timeStr);  // the date as the lists show it
    PAVU_FIELD(Opt<std::string>, delivery);
    PAVU_FIELD(Opt<std::string>, number);
    PAVU_FIELD(double, total) = 0;
    PAVU_FIELD(Opt<double>, discount);
    PAVU_FIELD(double, actual) = 0;  // the amount of a list row
    PAVU_FIELD(Opt<int64_t>, peopleId);
    PAVU_FIELD(Opt<std::string>, exchangeDate);
    PAVU_FIELD(Opt<EmployeeEntity>, peopleData);
    PAVU_FIELD(Opt<std::string>, data);
    PAVU_FIELD(Opt<bool>, examine);         // approved
    PAVU_FIELD(Opt<int64_t>, orderStatus);  // see SaleOrderStatus
    PAVU_FIELD(Opt<int64_t>, warehouseId);
    PAVU_FIELD(Opt<std::string>, warehouseName);
    PAVU_FIELD(Opt<WarehouseEntity>, warehouseData);
    PAVU_FIELD(Opt<int64_t>, ment);  // shipping progress: 0 none, 2 part, 4 all
    PAVU_FIELD(Opt<int64_t>, close);
    PAVU_FIELD(Opt<int64_t>, invoice);  // invoicing progress: 0 none, 2 part, 4 all
    PAVU_FIELD(Opt<int64_t>, nucleus);  // payment progress: 0 none, 2 part, 4 all
    PAVU_FIELD(Opt<bool>, relation);
    PAVU_FIELD(int64_t, goodPriceInTax) = preset<int64_t>;  // see kGoodPriceInTax
    PAVU_FIELD(Opt<List<FileEntity>>, file);
    PAVU_FIELD(double, taxAmount) = 0;
    PAVU_FIELD(Opt<int64_t>, deliveryMethod);
    PAVU_FIELD(int64_t, magnifyNum) = 1;
    PAVU_FIELD(double, exchangeRate) = 1;
    PAVU_FIELD(Opt<int64_t>, foreignCurrencyId);
    PAVU_FIELD(Opt<std::string>, foreignCurrencyCode);
    PAVU_FIELD(Opt<std::string>, foreignCurrencySymbol);
    PAVU_FIELD(Opt<std::string>, localCurrencyCode);
    PAVU_FIELD(Opt<CurrencyEntity>, currencyDTO);
    PAVU_FIELD(Opt<List<CustomFieldValueEntity>>, userField);
    PAVU_FIELD(Opt<std::string>, cost);
    PAVU_FIELD(Opt<std::string>, deliveryMethodDesc);
    PAVU_FIELD(Opt<int64_t>, printNum);
    PAVU_FIELD(Opt<EtimsInfoEntity>, etimsInfo);

    // The same header with another number (kept when none is given).
    SaleRecordEntity copyWith(std::optional<std::string> number = std::nullopt) const;
    // The status of "orderStatus"; none for an unknown or absent code.
    std::optional<SaleOrderStatus> status() const { return saleOrderStatusOf(orderStatus); }
};

// The shipping progress a list row shows: "ment" when the server sent it, else 4 for an approved
// document and 0 for any other.
int64_t shippingProgressOf(const SaleRecordEntity& record);

// A short record of a related document. Every field always holds a value.
struct SaleRelationEntity {
    PAVU_ENTITY(SaleRelationEntity);
    PAVU_FIELD(int64_t, id) = preset<int64_t>;
    PAVU_FIELD(std::string, number) = preset<std::string>;
    PAVU_FIELD(std::string, type) = preset<std::string>;
    PAVU_FIELD(std::string, name) = preset<std::string>;
    PAVU_FIELD(std::string, time) = preset<std::string>;
    PAVU_FIELD(std::string, timeStr) = preset<std::string>;
    PAVU_FIELD(std::string, total) = preset<std::string>;
    PAVU_FIELD(std::string, actual) = preset<std::string>;
    PAVU_FIELD(bool, examine) = preset<bool>;
    PAVU_FIELD(int64_t, nucleus) = preset<int64_t>;
    PAVU_FIELD(int64_t, invoice) = preset<int64_t>;
    PAVU_FIELD(int64_t, ment) = preset<int64_t>;
};

}  // namespace erp_module
