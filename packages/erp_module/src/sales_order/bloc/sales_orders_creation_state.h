#pragma once

#include "erp_module/src/entity/currency_entity.h"
#include "erp_module/src/entity/custom_field_entity.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/price_grade_entity.h"
#include "erp_module/src/entity/shipping_address_entity.h"
#include "erp_module/src/entity/warehouse_entity.h"
#include "erp_module/src/pricing/sales_orders_static_object.h"
#include "erp_module/src/pricing/sku_item.h"

#include <QDateTime>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

// What the sales-order editor shows. Lines compare without their quantities and prices of the
// price list, so every emit that replaces the lines raises version.
struct SalesOrdersCreationState {
    std::string orderNumber;
    std::optional<CustomerEntity> customer;
    std::optional<CurrencyEntity> currency;
    std::optional<PriceGradeEntity> priceGrade;
    std::optional<int64_t> deliveryMethod;  // 1 delivery, 2 pickup
    std::optional<ShippingAddressEntity> shippingAddress;
    std::optional<WarehouseEntity> warehouse;
    std::optional<EmployeeEntity> employee;
    std::vector<SkuItem> skuList;
    std::vector<SalesOrdersStaticObject> staticList;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    bool loading = false;
    bool saveLoading = false;
    std::vector<CustomFieldEntity> customerCustomFields;
    std::map<std::string, std::string> customerCustomFieldsValueMap;
    int64_t version = 0;

    bool operator==(const SalesOrdersCreationState&) const = default;
};

}  // namespace erp_module
