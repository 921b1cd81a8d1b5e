#pragma once

#include "erp_module/src/entity/currency_entity.h"
#include "erp_module/src/entity/custom_field_value_entity.h"
#include "erp_module/src/entity/file_entity.h"
#include "erp_module/src/entity/price_grade_entity.h"
#include "erp_module/src/entity/shipping_address_entity.h"
#include "erp_module/src/pricing/exchange_rate_operation.h"
#include "erp_module/src/pricing/sku_item.h"
#include "erp_module/src/sales_order/bloc/sales_orders_creation_state.h"

#include <QDateTime>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace erp_module {

// A new, empty order (from the sales-order list).
struct SalesOrdersCreation {
    bool operator==(const SalesOrdersCreation&) const = default;
};

// A new order for a known customer (from the customer detail).
struct SalesOrdersCreationByCustomer {
    int64_t customerId = 0;
    std::optional<PriceGradeEntity> priceGrade;
    std::string customerName;
    std::optional<int64_t> peopleId;  // the customer's salesperson
    std::optional<std::string> salesmanName;
    std::vector<CustomFieldValueEntity> userField;
    std::optional<CurrencyEntity> currency;

    bool operator==(const SalesOrdersCreationByCustomer&) const = default;
};

// A saved order opened for editing (built by the order's detail).
struct SalesOrdersEditing {
    int64_t id = 0;
    bool goodPriceInTax = false;
    int64_t customerId = 0;
    std::optional<int64_t> priceGradeId;
    std::string priceGradeName;
    std::string customerName;
    int64_t peopleId = 0;  // 0: none
    std::string peopleName;
    QDateTime time;
    std::optional<QDateTime> delivery;
    // The editor as the order opens, before its load: its typed texts (number, notes) show at once.
    SalesOrdersCreationState opening;
    std::vector<FileEntity> files;
    std::vector<SkuItem> skuList;
    std::optional<std::string> warehouseName;
    std::optional<int64_t> warehouseId;
    std::string adjustment = "0";
    std::optional<int64_t> deliveryMethod;
    std::optional<int64_t> currencyId;
    std::optional<std::string> currencyCode;
    std::optional<std::string> currencySymbol;
    ExChangeRateCustomOperation rateOperation;
    std::optional<ShippingAddressEntity> shippingAddress;
    std::vector<CustomFieldValueEntity> userField;

    bool operator==(const SalesOrdersEditing&) const = default;
};

using SalesOrdersCreationPanel =
    std::variant<SalesOrdersCreation, SalesOrdersCreationByCustomer, SalesOrdersEditing>;

// How the sales-order editor is opened.
struct SalesOrdersParameter {
    SalesOrdersCreationPanel panel;
    bool operator==(const SalesOrdersParameter&) const = default;
};

}  // namespace erp_module
