#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/exception/pricing_failure.h"
#include "erp_module/src/pricing/sku_item.h"
#include "erp_module/src/tax/erp_sale_document_line_finance.h"
#include "erp_module/src/tax/erp_sale_tax_line_preview.h"
#include "erp_module/src/tax/finance_data.h"
#include "erp_module/src/tax/sale_tax_selection.h"

#include <optional>
#include <string>
#include <string_view>

namespace erp_module {

// The money of one line of an ERP sales document. A line with one rate (legacy tax type or
// single-rate selection) is computed on the tax-exclusive unit price at 9 places, every step
// rounded; a tax-group line at 2 places by the tax-group splits. Unreadable prices, rates and
// quantities count as 0. Quantities enter as their text.
struct ErpSaleTaxCalculator {
    // The line taxed by its effective selection, or by its legacy rate without one. Fails with
    // taxSelectionSyncRequired for an incomplete saved snapshot or selection, and with the splits'
    // invalidArgument for a tax-group line with a negative amount or a discount above it.
    static data_module::PricingResult<ErpSaleDocumentLineFinance> calculateLine(
        bool includeTax, const SkuItem& line,
        std::optional<core_module::QuantityElement> quantity = std::nullopt);

    // A tax-group line: the gross-basis split when prices include tax, the taxable-basis split
    // otherwise, both at 2 places.
    static data_module::PricingResult<ErpSaleTaxLinePreview> previewLine(std::string_view discountRate,
                                                                         bool includeTax,
                                                                         std::string_view unitPrice,
                                                                         std::string_view quantity,
                                                                         const SaleTaxSelection& selection);

    // A line with one rate: the selection's aggregate rate, else the line's legacy rate. Never
    // fails; a discount above 100 % gives negative totals.
    static ErpSaleDocumentLineFinance calculateLegacyLine(
        std::string_view discountRate, bool includeTax, std::string_view quantity, const SkuItem& line,
        const std::optional<SaleTaxSelection>& selection = std::nullopt);

    static FinanceData lineFinanceData(std::string_view discountRate, bool includeTax,
                                       std::string_view unitPrice, std::string_view quantity,
                                       std::string_view rate);

    // amount × (rate / 100 + 1), rounded to 9 places.
    static std::string addTax(std::string_view amount, std::string_view rate);
    // amount ÷ (rate / 100 + 1), rounded to 9 places.
    static std::string removeTax(std::string_view amount, std::string_view rate);
    // unitPrice × discountRate / 100 × quantity, rounded to 9 places.
    static std::string lineDiscountAmount(std::string_view discountRate, std::string_view quantity,
                                          std::string_view unitPrice);
};

}  // namespace erp_module
