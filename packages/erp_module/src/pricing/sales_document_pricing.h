#pragma once

#include "data_module/src/domain/exception/pricing_failure.h"
#include "erp_module/src/entity/currency_entity.h"
#include "erp_module/src/pricing/exchange_rate_operation.h"
#include "erp_module/src/pricing/sales_orders_static_object.h"
#include "erp_module/src/pricing/sku_item.h"
#include "erp_module/src/pricing/tax_rate_object_value.h"
#include "erp_module/src/tax/sale_document_tax_line.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the ERP sales order and invoice share: their figures, their exchange-rate facts and the
// re-pricing of their lines. All amounts at 9 places.
namespace erp_module {

// running + the line's amount, rounded to 9 places.
std::string subtotalFold(std::string_view running, const SkuItem& line);
std::string subtotalFold(std::string_view running, std::string_view amount);

// The figures of a document, computed without touching it.
struct SalesDocumentTotals {
    std::string subTotal = "0";
    std::vector<TaxRateObjectValue> taxRows;
    std::string totalTax = "0";
    std::string total = "0";  // after tax (unless prices include it) and less the adjustment
};

// What a document's aggregate keeps of its last computed figures: the sums and the summary rows.
struct SalesDocumentSums {
    std::string subTotal = "0";
    std::string totalTax = "0";
    std::string total = "0";
    std::vector<SalesOrdersStaticObject> staticList;
};

// The summary rows a document opens with: its subtotal, then its tax rows when taxes show.
std::vector<SalesOrdersStaticObject> salesDocumentSummaryHead(const SalesDocumentTotals& totals,
                                                              bool showTax);

enum class SalesDocumentLog { silent, debugLines };

// Fails as the tax rows do (taxSelectionSyncRequired, taxContractSyncRequired).
data_module::PricingResult<SalesDocumentTotals> computeSalesDocumentTotals(bool includeTax,
                                                                           const std::vector<SkuItem>& lines,
                                                                           const std::string& adjustment,
                                                                           SalesDocumentLog log);

// What one line adds to its document's figures: its amount and its tax.
struct SalesDocumentLineShare {
    std::string amount;
    SaleDocumentTaxLine tax;
};

// Fails as the line's tax does.
data_module::PricingResult<SalesDocumentLineShare> salesDocumentLineShare(bool includeTax,
                                                                          const SkuItem& line);

// The figures of the lines whose shares these are, in the lines' order: computeSalesDocumentTotals
// of the same lines.
data_module::PricingResult<SalesDocumentTotals> salesDocumentTotalsOf(
    bool includeTax, const std::vector<const SalesDocumentLineShare*>& shares, const std::string& adjustment,
    SalesDocumentLog log);

// The figures of a subtotal and the tax rows of the same lines: salesDocumentTotalsOf's last steps.
SalesDocumentTotals salesDocumentFigures(bool includeTax, std::string subTotal,
                                         std::vector<TaxRateObjectValue> taxRows,
                                         const std::string& adjustment, SalesDocumentLog log);

// The total before the adjustment: the subtotal when prices include tax, else subtotal plus tax.
std::string totalBeforeAdjustment(bool includeTax, std::string_view subTotal, std::string_view totalTax);

// The adjustment stored for a typed one: capped at maxAdjustment, otherwise as typed.
std::string cappedAdjustment(const std::string& typed, const std::string& maxAdjustment);

// The date of the rate in use: the latest rate's effective date or the typed rate's date.
std::string rateDateOf(const ExChangeRateOperation& operation);

// The total converted with the rate, rounded to the configured currency's decimal digits.
std::string companyCurrencyTotal(std::string_view total, std::string_view rate);

// The document is in another currency than the configured one (no currency counts as another).
bool isOtherCurrencyThanConfigured(const std::optional<CurrencyEntity>& currency);

// Every line re-priced after a rate or price-level change. keepPrices: modifyPrice becomes the
// price times the rate. Otherwise the price becomes basePrice(line) divided by the rate and the
// discount is reset. A rate that is not above 0 would wipe every price, so the lines are then
// answered as they are.
std::vector<SkuItem> repricedLines(const std::vector<SkuItem>& lines, std::string_view rate, bool keepPrices,
                                   const std::function<std::string(const SkuItem&)>& basePrice);

// Adds a line to a list of lines: an equal line already there takes the summed quantity instead.
void mergeSkuLine(std::vector<SkuItem>& lines, const SkuItem& line);

core_module::QuantityElement totalQuantityOf(const std::vector<SkuItem>& lines);

}  // namespace erp_module
