#pragma once

#include "core_base/src/base/either.h"
#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/exception/pricing_failure.h"
#include "erp_module/src/entity/currency_entity.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/price_grade_entity.h"
#include "erp_module/src/entity/sku_entity.h"
#include "erp_module/src/entity/warehouse_entity.h"
#include "erp_module/src/pricing/exchange_rate_operation.h"
#include "erp_module/src/pricing/sales_document_pricing.h"
#include "erp_module/src/pricing/sales_orders_static_object.h"
#include "erp_module/src/pricing/sku_item.h"
#include "erp_module/src/sales_document/sales_document_running_totals.h"
#include "erp_module/src/sales_document/vo/sales_orders_creation_exception.h"

#include <QDateTime>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace erp_module {

// The sales order being edited: header, lines, exchange rate and totals. One editor calls one
// operation at a time and republishes lines() and staticList() after each. Operations that
// recalculate answer the tax rows' refusal (taxSelectionSyncRequired); the edit itself is kept,
// the totals stay as they were.
class SalesOrdersAggregate {
public:
    using Result = data_module::PricingResult<data_module::PricingDone>;

    // Written by the editor directly.
    std::optional<PriceGradeEntity> priceGrade;
    std::optional<CurrencyEntity> currency;
    std::string orderNumber;
    bool includeTax = false;
    bool showTax = true;
    bool showAdjustment = true;

    const std::optional<CustomerEntity>& customer() const { return customer_; }
    const std::optional<WarehouseEntity>& warehouse() const { return warehouse_; }
    const std::optional<EmployeeEntity>& employee() const { return employee_; }
    const std::optional<QDateTime>& startDate() const { return startDate_; }
    const std::optional<QDateTime>& endDate() const { return endDate_; }
    const std::vector<SkuItem>& skuList() const { return skuList_; }
    const std::string& subTotalAmount() const { return sums_.subTotal; }
    const std::string& totalAmount() const { return sums_.total; }
    const std::string& adjustment() const { return adjustment_; }
    const std::string& totalTax() const { return sums_.totalTax; }
    const ExChangeRateOperation& rateOperation() const { return rateOperation_; }
    const std::vector<SalesOrdersStaticObject>& staticList() const { return sums_.staticList; }

    // Also takes the customer's own salesperson when it has one.
    void selectCustomer(CustomerEntity customer);
    // The start of the given day.
    void setStartDate(const QDateTime& date);
    void setEndDate(const QDateTime& date);
    void setRateOperation(ExChangeRateOperation operation);

    Result recalculate();
    // After a rate change (keepPrices: the user keeps the prices) or a price-grade change.
    Result refreshPrice(bool keepPrices);
    // The total before the adjustment, from the last recalculation.
    std::string maxAdjustment() const;
    Result updateAdjustment(const std::string& adjustment);
    Result updateSkuList(std::vector<SkuItem> lines);
    // An index past the end changes nothing.
    Result updateIndexItem(std::size_t index, SkuItem line);
    Result removeIndexItem(std::size_t index);
    // An equal line already there takes the quantity instead of a new line.
    Result addSkuList(const std::vector<SkuItem>& lines);
    // Moves every line to the warehouse and merges lines that become equal; totals are not rebuilt.
    void selectWarehouse(const WarehouseEntity& warehouse);
    // Choosing the current salesperson again clears it.
    void selectEmployee(const EmployeeEntity& employee);
    // A saved order's own salesperson, whoever was chosen before.
    void setEmployee(std::optional<EmployeeEntity> employee) { employee_ = std::move(employee); }
    // Price levels and wholesale prices of the lines of an opened order.
    void loadSkuEntities(const std::vector<SkuEntity>& entities);
    core_module::QuantityElement totalQuantity() const;
    core_module::Either<SalesOrdersCreationException, std::monostate> validate() const;
    // What a goods pick or scan needs first: the customer, then the warehouse.
    core_module::Either<SalesOrdersCreationException, std::pair<CustomerEntity, WarehouseEntity>>
    requireCustomerAndWarehouse() const;

private:
    std::vector<SalesOrdersStaticObject> staticListOf(const SalesDocumentTotals& totals) const;

    std::optional<CustomerEntity> customer_;
    std::optional<WarehouseEntity> warehouse_;
    std::optional<EmployeeEntity> employee_;
    std::optional<QDateTime> startDate_;
    std::optional<QDateTime> endDate_;
    std::vector<SkuItem> skuList_;
    ExChangeRateOperation rateOperation_ = ExChangeRateLatestOperation{};
    std::string adjustment_ = "0";
    SalesDocumentSums sums_;
    SalesDocumentRunningTotals runningTotals_;
};

}  // namespace erp_module
