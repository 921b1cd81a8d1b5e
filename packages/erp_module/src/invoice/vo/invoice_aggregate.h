#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/exception/pricing_failure.h"
#include "erp_module/src/entity/currency_entity.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/etims_payment_entity.h"
#include "erp_module/src/entity/payback_period_entity.h"
#include "erp_module/src/pricing/exchange_rate_operation.h"
#include "erp_module/src/pricing/sales_document_pricing.h"
#include "erp_module/src/pricing/sales_orders_static_object.h"
#include "erp_module/src/pricing/sku_item.h"
#include "erp_module/src/sales_document/sales_document_running_totals.h"

#include <QDateTime>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace erp_module {

// The sales invoice being edited: the twin of the sales order without price grade, warehouse or
// log lines, with payment terms and a due date. Operations that recalculate answer the tax rows'
// refusal; the edit itself is kept, the totals stay as they were.
class InvoiceAggregate {
public:
    using Result = data_module::PricingResult<data_module::PricingDone>;

    // Written by the editor directly.
    std::optional<CurrencyEntity> currency;
    std::string invoiceNo;
    std::optional<PaybackPeriodEntity> paymentTerms;
    std::string note;
    std::optional<EtimsPaymentEntity> etimsPayment;  // held for the editor
    bool showTax = true;
    ExChangeRateOperation rateOperation = ExChangeRateLatestOperation{};

    const std::optional<CustomerEntity>& customer() const { return customer_; }
    const std::optional<EmployeeEntity>& salesperson() const { return salesperson_; }
    const std::optional<QDateTime>& invoiceDate() const { return invoiceDate_; }
    const std::vector<SkuItem>& skuList() const { return skuList_; }
    const std::string& subTotalAmount() const { return sums_.subTotal; }
    const std::string& totalAmount() const { return sums_.total; }
    const std::string& adjustment() const { return adjustment_; }
    const std::string& totalTax() const { return sums_.totalTax; }
    bool includeTaxGoods() const { return includeTaxGoods_; }
    const std::vector<SalesOrdersStaticObject>& staticList() const { return sums_.staticList; }

    // Also takes the customer's own salesperson when it has one.
    void selectCustomer(CustomerEntity customer);
    void selectSalesperson(EmployeeEntity salesperson) { salesperson_ = std::move(salesperson); }
    // The start of the given day.
    void setInvoiceDate(const QDateTime& date);

    Result recalculate();
    std::string maxAdjustment() const;
    Result modifyAdjustment(const std::string& adjustment);
    Result modifyIncludeTax(bool includeTax);
    // An index past the end changes nothing.
    Result modifySkuItem(std::size_t index, SkuItem line);
    // Removes the first equal line; recalculates even when there is none.
    Result removeSkuItem(const SkuItem& line);
    // Without price grade: keepPrices false re-prices every line from its seller price.
    Result refreshPrice(bool keepPrices);
    Result setSkuItems(std::vector<SkuItem> lines);
    core_module::QuantityElement totalQuantity() const;
    // From the invoice date and the payment terms; none without them or for an unknown type. Terms
    // in days count calendar days, so a clock change inside the term keeps the time of day.
    std::optional<QDateTime> dueDate() const;

private:
    std::vector<SalesOrdersStaticObject> staticListOf(const SalesDocumentTotals& totals) const;

    std::optional<CustomerEntity> customer_;
    std::optional<EmployeeEntity> salesperson_;
    std::optional<QDateTime> invoiceDate_;
    std::vector<SkuItem> skuList_;
    std::string adjustment_ = "0";
    bool includeTaxGoods_ = false;
    SalesDocumentSums sums_;
    SalesDocumentRunningTotals runningTotals_;
};

}  // namespace erp_module
