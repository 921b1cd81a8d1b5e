/*
 * Turns the state of a delivery order into its amounts and the rows listed with them. Control
 * enters at deliveryOrderTotals, which has the running totals work out subtotal, tax and total,
 * then adds the rows from top to bottom and ends with the company currency rows where they apply.
 * Amounts and rates travel as decimal strings, and the arithmetic done here runs at
 * kDeliveryPlaces. A failed calculation is handed back as a Left, with no rows made.
 */
#include "erp_module/src/delivery/bloc/delivery_orders_creation_totals.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/calculator_core.h"
#include "erp_module/src/config/current_company.h"
#include "erp_module/src/config/document_currency.h"
#include "erp_module/src/delivery/bloc/delivery_orders_creation_state.h"
#include "erp_module/src/pricing/resolve_exchange_rate.h"
#include "erp_module/src/pricing/sales_document_pricing.h"
#include "erp_module/src/pricing/tax_label.h"
#include "erp_module/src/sales_document/sales_document_running_totals.h"

namespace erp_module {

namespace {

constexpr int kDeliveryPlaces = 9;

// Two missing currencies count as the same, one missing and one present as different. Otherwise
// the ids alone decide, not the symbol or the code.
bool deliverySameCurrency(const std::optional<CurrencyEntity>& a, const std::optional<CurrencyEntity>& b) {
    if (!a || !b) return !a && !b;
    return a->id == b->id;
}

// Prefers the currency's symbol and falls back to its code when the symbol is empty.
std::string deliveryTotalLabel(const std::optional<CurrencyEntity>& currency) {
    if (!currency) return documentCurrencySymbol(std::nullopt).toStdString();
    return currency->currencySymbol.empty() ? documentCurrencyCode(currency->currencyCode).toStdString()
                                            : currency->currencySymbol;
}

void appendDeliveryCompanyRows(std::vector<SalesOrdersStaticObject>& rows,
                               const DeliveryOrderCreationState& state, const std::string& total,
                               const std::string& rate) {
    const auto& symbol = config_module::Config::symbol();
    const std::string companySymbol = symbol.currencySymbol.toStdString();
    // The printed symbols are compared, not the ids. An order without a currency counts as
    // different, and its exchange rate row then carries an empty currency code.
    const bool otherSymbol = !state.currency || state.currency->currencySymbol != companySymbol;
    if (currentCompanyMultiCurrency() != 1 || !otherSymbol) return;
    rows.push_back(SalesOrdersStaticTotalCopy{.amount = companyCurrencyTotal(total, rate),
                                              .currencySymbol = companySymbol});
    rows.push_back(kSalesOrdersDivider);
    rows.push_back(SalesOrdersExchangeRate{.amount = rate,
                                           .currencyCode = state.currency ? state.currency->currencyCode : "",
                                           .companyCurrencyCode = symbol.currencyCode.toStdString(),
                                           .rateDate = rateDateOf(state.rateOperation)});
}

}  // namespace

std::string deliveryOrderTotalBeforeAdjustment(bool goodPriceInTax, const DeliveryOrderFigures& figures) {
    return totalBeforeAdjustment(goodPriceInTax, figures.subTotalAmount, figures.totalTax);
}

// With a subtotal of 113 that includes 13 of tax the result is 100; with tax on top the subtotal
// is already free of it and is returned unchanged.
std::string deliveryOrderAmountExcludingTax(bool goodPriceInTax, const DeliveryOrderFigures& figures) {
    if (!goodPriceInTax) return figures.subTotalAmount;
    return core_module::CalculatorCore(figures.subTotalAmount, kDeliveryPlaces)
        .subtract(figures.totalTax)
        .raw();
}

// Each cost goes through the company currency: amount times its own rate, divided by the document
// rate. At a document rate of 2, a cost of 100 with a rate of 7 gives 350. An empty amount counts
// as 0.
std::string deliveryOrderExpenseAmount(const DeliveryOrderCreationState& state) {
    const std::string rate = resolveExchangeRate(state.rateOperation);
    std::string expense = "0";
    for (const auto& cost : state.costs) {
        const std::string amount = cost.money.empty() ? std::string("0") : cost.money;
        // A cost in the document currency takes the document rate as its factor, so multiplying
        // and dividing cancel out: 30 at rate 2 stays 30, whatever rate the cost itself carries.
        const std::string factor =
            deliverySameCurrency(cost.currency, state.currency) ? rate : cost.effectiveRate();
        const std::string converted =
            core_module::CalculatorCore(amount, kDeliveryPlaces).multiply(factor).divide(rate).raw();
        expense = core_module::CalculatorCore(expense, kDeliveryPlaces).add(converted).raw();
    }
    return expense;
}

data_module::PricingResult<DeliveryOrderTotals> deliveryOrderTotals(const DeliveryOrderCreationState& state,
                                                                    const DeliveryOrderFigures& figures) {
    // Starts from empty running totals, so nothing is reused between calls; the result is the same
    // kind as from the overload below.
    SalesDocumentRunningTotals running;
    return deliveryOrderTotals(state, figures, running);
}

data_module::PricingResult<DeliveryOrderTotals> deliveryOrderTotals(const DeliveryOrderCreationState& state,
                                                                    const DeliveryOrderFigures& figures,
                                                                    SalesDocumentRunningTotals& running) {
    // The adjustment goes in even when its row is hidden, and the costs do not go in, so the total
    // leaves the expenses out.
    auto computed =
        running.totals(state.goodPriceInTax, state.skuList, figures.adjustment, SalesDocumentLog::silent);
    if (computed.isLeft()) return core_module::Left{std::move(computed).left()};
    const SalesDocumentTotals& sums = computed.right();
    DeliveryOrderTotals totals;
    // The copy comes first to keep the adjustment and the two show flags; the three computed
    // amounts then replace the old ones.
    totals.figures = figures;
    totals.figures.subTotalAmount = sums.subTotal;
    totals.figures.totalTax = sums.totalTax;
    totals.figures.totalAmount = sums.total;
    // Without lines the figures are still returned, but the rows stay empty and the expense amount
    // stays "0" even if costs are present.
    if (state.skuList.empty()) return core_module::Right{std::move(totals)};

    auto& rows = totals.rows;
    rows.push_back(
        SalesOrdersStaticTitleValue{.amount = totalQuantityOf(state.skuList).toJson(), .title = "Quantity"});
    rows.push_back(SalesOrdersTaxSubTotal{.amount = sums.subTotal, .taxInclusive = state.goodPriceInTax});
    // The flag hides only the rows; totalTax and the total still hold the tax.
    if (figures.showTax)
        for (const auto& tax : sums.taxRows)
            rows.push_back(
                SalesOrdersStaticTax{.amount = tax.taxAmount, .rate = tax.rate, .taxType = tax.taxType});
    totals.expenseAmount = deliveryOrderExpenseAmount(state);
    if (figures.showAdjustment) rows.push_back(SalesOrdersAdjustment{figures.adjustment});
    rows.push_back(SalesOrdersExpenses{totals.expenseAmount});
    rows.push_back(SalesOrdersStaticTotal{.amount = sums.total, .label = deliveryTotalLabel(state.currency)});
    labelTaxRows(rows);
    appendDeliveryCompanyRows(rows, state, sums.total, resolveExchangeRate(state.rateOperation));
    return core_module::Right{std::move(totals)};
}

}  // namespace erp_module
