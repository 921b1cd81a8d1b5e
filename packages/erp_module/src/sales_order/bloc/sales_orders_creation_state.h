/*
 * Holds the snapshot the editor draws, with much of it copied from the aggregate by the bloc's
 * withDocument and withLines. The remark, delivery method, shipping address and custom field
 * values are the parts the save body reads from here, so losing one of them in an emit changes
 * what is sent.
 */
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
#include "zq_json_kit/src/state_fields.h"

#include <QDateTime>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

// A custom field's value by its key.
using SalesOrdersCustomFieldValues = std::map<std::string, std::string>;

// What the sales-order editor shows. Lines compare without their quantities and prices of the
// price list, so every emit that replaces the lines raises version.
struct SalesOrdersCreationState {
    PAVU_STATE(SalesOrdersCreationState);
    PAVU_FIELD(std::string, orderNumber);
    PAVU_FIELD(std::optional<CustomerEntity>, customer);
    PAVU_FIELD(std::optional<CurrencyEntity>, currency);
    PAVU_FIELD(std::optional<PriceGradeEntity>, priceGrade);
    PAVU_FIELD(std::optional<int64_t>, deliveryMethod);  // 1 delivery, 2 pickup
    PAVU_FIELD(std::optional<ShippingAddressEntity>, shippingAddress);
    PAVU_FIELD(std::optional<WarehouseEntity>, warehouse);
    PAVU_FIELD(std::optional<EmployeeEntity>, employee);
    // A copy for display: the save sends the aggregate's lines, so a change made only here never
    // reaches the body.
    PAVU_FIELD(std::vector<SkuItem>, skuList);
    PAVU_FIELD(std::vector<SalesOrdersStaticObject>, staticList);
    PAVU_FIELD(std::optional<QDateTime>, startDate);
    PAVU_FIELD(std::optional<QDateTime>, endDate);
    PAVU_FIELD(std::string, remark);
    PAVU_FIELD(bool, loading) = false;
    PAVU_FIELD(bool, saveLoading) = false;
    PAVU_FIELD(std::vector<CustomFieldEntity>, customerCustomFields);
    PAVU_FIELD(SalesOrdersCustomFieldValues, customerCustomFieldsValueMap);
    // If a line's quantity goes from 2 to 3, the old and new lists still compare equal; going from
    // version 4 to 5 is what makes the two states differ.
    PAVU_FIELD(int64_t, version) = 0;
};

}  // namespace erp_module
