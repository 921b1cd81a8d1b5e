/*
 * Keeps the inputs of an invoice being edited and derives its totals and summary rows from them.
 * Edits to the lines, the adjustment or the tax mode store the input and then run recalculate(),
 * which replaces sums_ in one step. The public fields trigger nothing when written: after a change
 * of currency, showTax or rateOperation the summary rows stay old until the next recalculation.
 * The due date is not stored but worked out on each call.
 */
#include "erp_module/src/invoice/vo/invoice_aggregate.h"

#include "config_module/src/config.h"
#include "erp_module/src/config/current_company.h"
#include "erp_module/src/config/document_currency.h"
#include "erp_module/src/invoice/vo/end_of_month.h"
#include "erp_module/src/pricing/resolve_exchange_rate.h"

#include <algorithm>
#include <utility>

namespace erp_module {

void InvoiceAggregate::selectCustomer(CustomerEntity customer) {
    // Both the id and the name are needed; otherwise the salesperson chosen before stays. This has
    // to read the customer before it is moved into the member below.
    if (customer.peopleId && customer.salesmanName)
        salesperson_ = EmployeeEntity{.id = *customer.peopleId, .name = *customer.salesmanName};
    customer_ = std::move(customer);
}

void InvoiceAggregate::setInvoiceDate(const QDateTime& date) {
    QDateTime start = date;
    // Midnight is the base for dueDate(), which hands this time of day on for some types of terms.
    start.setTime(QTime(0, 0));
    invoiceDate_ = start;
}

InvoiceAggregate::Result InvoiceAggregate::recalculate() {
    // Everything is computed before anything is stored: a refusal leaves the totals as they were.
    auto computed = runningTotals_.totals(includeTaxGoods_, skuList_, adjustment_, SalesDocumentLog::silent);
    if (computed.isLeft()) return core_module::Left{std::move(computed).left()};
    const SalesDocumentTotals& totals = computed.right();
    // staticListOf() is given the new totals as an argument because sums_ still holds the previous
    // ones while it runs.
    sums_ = {totals.subTotal, totals.totalTax, totals.total, staticListOf(totals)};
    return core_module::Right{data_module::PricingDone{}};
}

std::vector<SalesOrdersStaticObject> InvoiceAggregate::staticListOf(const SalesDocumentTotals& totals) const {
    // An invoice without lines has no summary rows at all, not even a zero total.
    if (skuList_.empty()) return {};
    const auto& symbol = config_module::Config::symbol();
    auto rows = salesDocumentSummaryHead(totals, showTax);
    rows.push_back(SalesOrdersAdjustment{adjustment_});
    rows.push_back(SalesOrdersStaticTotal{
        .amount = totals.total,
        .label = documentCurrencyCode(currency ? std::optional(currency->currencyCode) : std::nullopt)
                     .toStdString()});
    // The converted total and the rate rows are added only when the company's multi-currency
    // setting is 1 and the invoice is in another currency than the configured one.
    if (currentCompanyMultiCurrency() != 1 || !isOtherCurrencyThanConfigured(currency)) return rows;

    // One rate text serves both the conversion and the rate row, so the shown rate is the one the
    // amount was computed with.
    const std::string rate = resolveExchangeRate(rateOperation);
    rows.push_back(SalesOrdersStaticTotalCopy{.amount = companyCurrencyTotal(totals.total, rate),
                                              .currencySymbol = symbol.currencySymbol.toStdString()});
    rows.push_back(kSalesOrdersDivider);
    rows.push_back(SalesOrdersExchangeRate{.amount = rate,
                                           .currencyCode = currency ? currency->currencyCode : std::string(),
                                           .companyCurrencyCode = symbol.currencyCode.toStdString(),
                                           .rateDate = rateDateOf(rateOperation)});
    return rows;
}

std::string InvoiceAggregate::maxAdjustment() const {
    // Reads the stored sums, so the limit reflects the last recalculation that succeeded.
    return totalBeforeAdjustment(includeTaxGoods_, sums_.subTotal, sums_.totalTax);
}

InvoiceAggregate::Result InvoiceAggregate::modifyAdjustment(const std::string& adjustment) {
    adjustment_ = cappedAdjustment(adjustment, maxAdjustment());
    return recalculate();
}

InvoiceAggregate::Result InvoiceAggregate::modifyIncludeTax(bool includeTax) {
    includeTaxGoods_ = includeTax;
    return recalculate();
}

InvoiceAggregate::Result InvoiceAggregate::modifySkuItem(std::size_t index, SkuItem line) {
    // Answers success without recalculating, since no input has changed.
    if (index >= skuList_.size()) return core_module::Right{data_module::PricingDone{}};
    skuList_[index] = std::move(line);
    return recalculate();
}

InvoiceAggregate::Result InvoiceAggregate::removeSkuItem(const SkuItem& line) {
    const auto found = std::find(skuList_.begin(), skuList_.end(), line);
    if (found != skuList_.end()) skuList_.erase(found);
    return recalculate();
}

InvoiceAggregate::Result InvoiceAggregate::refreshPrice(bool keepPrices) {
    skuList_ = repricedLines(skuList_, resolveExchangeRate(rateOperation), keepPrices,
                             [](const SkuItem& line) { return line.sellerPrice; });
    return recalculate();
}

InvoiceAggregate::Result InvoiceAggregate::setSkuItems(std::vector<SkuItem> lines) {
    skuList_ = std::move(lines);
    return recalculate();
}

core_module::QuantityElement InvoiceAggregate::totalQuantity() const {
    return totalQuantityOf(skuList_);
}

// The time of day depends on the type: types 0 and 1 keep the invoice date's midnight, types 2 and
// 3 end at 23:59:59.
std::optional<QDateTime> InvoiceAggregate::dueDate() const {
    if (!invoiceDate_ || !paymentTerms || !paymentTerms->type) return std::nullopt;
    switch (*paymentTerms->type) {
        case 0:
            // Terms of 30 days from 20 January give 19 February. Missing days count as 0, so the
            // invoice is due on its own date.
            return invoiceDate_->addDays(paymentTerms->daysNumber.value_or(0));
        case 1:
            return *invoiceDate_;
        case 2:
            return endOfMonth(*invoiceDate_);
        case 3: {
            const QDate day = invoiceDate_->date();
            QDateTime nextMonth = *invoiceDate_;
            // Steps from the 1st, a day that exists in every month: 31 January 2024 goes to 1
            // February, and endOfMonth() makes that 29 February 23:59:59.
            nextMonth.setDate(QDate(day.year(), day.month(), 1).addMonths(1));
            return endOfMonth(nextMonth);
        }
        default:
            return std::nullopt;
    }
}

}  // namespace erp_module
