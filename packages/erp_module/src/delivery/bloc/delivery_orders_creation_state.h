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

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

// What the delivery order editor shows. version counts the replacements of the line list, since
// lines compare without their quantities.
struct DeliveryOrderCreationState {
    int64_t version = 1;
    core_module::DataLoadingStatus pageStatus = core_module::DataLoadingStatus::initial;
    std::string orderNumber;
    std::optional<CustomerEntity> customer;
    std::optional<CurrencyEntity> currency;
    std::optional<PriceGradeEntity> priceGrade;
    std::string expenseAmount = "0";  // the costs in the document currency
    std::optional<ShippingAddressEntity> shippingAddress;
    std::optional<CarrierEntity> carrier;
    std::optional<WarehouseEntity> warehouse;
    std::optional<EmployeeEntity> employee;
    std::vector<FileEntity> files;
    std::optional<std::string> remark;
    int64_t deliveryMethod = 1;
    std::vector<SkuItem> skuList;
    std::vector<CostVO> costs;
    std::vector<SalesOrdersStaticObject> staticList;
    std::optional<QDateTime> dateTime;
    ExChangeRateOperation rateOperation = ExChangeRateLatestOperation{};
    bool isLoading = false;
    bool goodPriceInTax = true;
    std::vector<CustomFieldEntity> customerCustomFields;
    std::map<std::string, std::string> customerCustomFieldsValueMap;

    // Every field but isLoading.
    bool operator==(const DeliveryOrderCreationState& other) const;
    QString toString() const;
};

}  // namespace erp_module
