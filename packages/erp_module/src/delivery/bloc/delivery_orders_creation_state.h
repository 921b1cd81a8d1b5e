/*
 * Holds the full content of the delivery order editor in one value. deliveryLoadedDocument fills
 * it from a stored order, the checks and the body builder for saving read it, and toString writes
 * it to the log. The defaults below are what a field keeps when loading does not set it.
 */
#pragma once

#include "erp_module/src/entity/carrier_entity.h"
#include "erp_module/src/entity/cost_vo.h"
#include "erp_module/src/entity/currency_entity.h"
#include "erp_module/src/entity/custom_field_entity.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/file_entity.h"
#include "erp_module/src/entity/price_grade_entity.h"
#include "erp_module/src/entity/shipping_address_entity.h"
#include "erp_module/src/entity/warehouse_entity.h"
#include "erp_module/src/goods_picking/bloc/goods_orders_bloc.h"
#include "erp_module/src/pricing/exchange_rate_operation.h"
#include "erp_module/src/pricing/sales_orders_static_object.h"
#include "erp_module/src/pricing/sku_item.h"
#include "zq_json_kit/src/state_fields.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

// A custom field's value by its key.
using DeliveryCustomFieldValues = std::map<std::string, std::string>;

// What the delivery order editor shows. version counts the replacements of the line list, since
// lines compare without their quantities.
struct DeliveryOrderCreationState {
    PAVU_STATE(DeliveryOrderCreationState);
    // Must go up whenever skuList is replaced; otherwise a change of quantities alone would leave
    // two states equal.
    PAVU_FIELD(int64_t, version) = 1;
    PAVU_FIELD(core_module::DataLoadingStatus, pageStatus) = core_module::DataLoadingStatus::initial;
    PAVU_FIELD(std::string, orderNumber);
    PAVU_FIELD(std::optional<CustomerEntity>, customer);
    PAVU_FIELD(std::optional<CurrencyEntity>, currency);
    PAVU_FIELD(std::optional<PriceGradeEntity>, priceGrade);
    // Decimal text, sent as it stands when the order is saved.
    PAVU_FIELD(std::string, expenseAmount) = "0";  // the costs in the document currency
    PAVU_FIELD(std::optional<ShippingAddressEntity>, shippingAddress);
    PAVU_FIELD(std::optional<CarrierEntity>, carrier);
    PAVU_FIELD(std::optional<WarehouseEntity>, warehouse);
    PAVU_FIELD(std::optional<EmployeeEntity>, employee);
    PAVU_FIELD(std::vector<FileEntity>, files);
    PAVU_FIELD(std::string, remark);
    // The same default that loading uses for an order without a method.
    PAVU_FIELD(int64_t, deliveryMethod) = 1;
    PAVU_FIELD(std::vector<SkuItem>, skuList);
    PAVU_FIELD(std::vector<CostVO>, costs);
    PAVU_FIELD(std::vector<SalesOrdersStaticObject>, staticList);
    // Empty means no date yet, which deliveryHeaderFailure refuses.
    PAVU_FIELD(std::optional<QDateTime>, dateTime);
    PAVU_FIELD(ExChangeRateOperation, rateOperation) = ExChangeRateLatestOperation{};
    // Says how the prices in skuList are to be read; loading overwrites it with the document's own
    // setting.
    PAVU_FIELD(bool, goodPriceInTax) = true;
    PAVU_FIELD(std::vector<CustomFieldEntity>, customerCustomFields);
    // Values alone, by key; the definitions are in customerCustomFields.
    PAVU_FIELD(DeliveryCustomFieldValues, customerCustomFieldsValueMap);

    QString toString() const;
};

}  // namespace erp_module
