#pragma once

#include "data_module/src/domain/exception/pricing_failure.h"
#include "erp_module/src/entity/sale_document_saved_tax_fact.h"
#include "erp_module/src/entity/tax_type_entity.h"
#include "erp_module/src/pricing/sku_item.h"
#include "erp_module/src/pricing/tax_rate_object_value.h"
#include "erp_module/src/tax/sale_document_tax_line.h"
#include "erp_module/src/tax/sale_tax_amount_item.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace data_module {
class TaxSummaryAccumulator;
}

namespace erp_module {

// The tax summary of an ERP sales document, from the tax data saved with its lines or from lines
// computed afresh, merged through the tax summary accumulator. Rows carry two-decimal amounts.
// Fails with taxSelectionSyncRequired for an incomplete saved snapshot and with the accumulator's
// taxContractSyncRequired for lines that disagree about one tax.
struct SaleDocumentTaxSummaryBuilder {
    static data_module::PricingResult<std::vector<SaleTaxAmountItem>> summarize(
        const std::vector<SaleDocumentTaxLine>& lines);
    // Saved lines (sales orders, deliveries, invoices): a tax type made for each row, with its tax.
    static data_module::PricingResult<std::vector<std::pair<TaxTypeEntity, std::string>>> build(
        const std::vector<SaleDocumentSavedTaxFact>& facts);
    // (rate, amount) of the bare-rate lines alone, highest rate first; an amount shared by several
    // lines summed and rounded to decimalDigits (the company currency's by default).
    static std::vector<std::pair<std::string, std::string>> bareRateRows(
        const std::vector<SaleDocumentSavedTaxFact>& facts, std::optional<int> decimalDigits = std::nullopt);
    // The tax rows every detail page and print of a saved document shows: build's rows (a tax
    // group's parts, each once), then the bare-rate rows, each labelled by its rate alone.
    static data_module::PricingResult<std::vector<std::pair<TaxTypeEntity, std::string>>> documentRows(
        const std::vector<SaleDocumentSavedTaxFact>& facts, std::optional<int> decimalDigits = std::nullopt);
    // The rows of a document being edited, each line computed with its own quantity.
    static data_module::PricingResult<std::vector<TaxRateObjectValue>> taxRateRows(
        bool includeTax, const std::vector<SkuItem>& lines);
    // What one line being edited adds to those rows, computed with its own quantity.
    static data_module::PricingResult<SaleDocumentTaxLine> editedLineTax(bool includeTax,
                                                                         const SkuItem& line);
    // The rows of lines' contributions, in the lines' order: taxRateRows of the same lines.
    static data_module::PricingResult<std::vector<TaxRateObjectValue>> taxRateRowsOf(
        const std::vector<const SaleDocumentTaxLine*>& lines);
    // A summary kept while a document is edited: the line at `place` contributes `line`'s tax (what
    // it contributed before taken out); the rows are taxRateRowsOf of the lines held, in place order.
    static data_module::PricingResult<data_module::PricingDone> putLineTax(
        data_module::TaxSummaryAccumulator& summary, std::size_t place, const SaleDocumentTaxLine& line);
    static std::vector<TaxRateObjectValue> taxRateRowsOf(const data_module::TaxSummaryAccumulator& summary);
};

}  // namespace erp_module
