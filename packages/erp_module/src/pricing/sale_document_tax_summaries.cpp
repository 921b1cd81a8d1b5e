// The tax summaries of saved documents: their lines' saved facts through the summary builder.
#include "erp_module/src/entity/delivery_info_entity.h"
#include "erp_module/src/entity/invoice_info_entity.h"
#include "erp_module/src/entity/sale_detail_info_entity.h"
#include "erp_module/src/entity/sale_document_saved_tax_fact.h"
#include "erp_module/src/pricing/sale_document_tax_summary_builder.h"

namespace erp_module {

namespace {

// An absent list gives no facts, just like an empty one, so such a document gets an empty summary
// and not a failure. The entities share this helper, so the elements of each info list must offer
// savedTaxFact().
template <class Lines>
std::vector<SaleDocumentSavedTaxFact> savedTaxFactsOf(const std::optional<Lines>& lines) {
    std::vector<SaleDocumentSavedTaxFact> facts;
    if (lines)
        for (const auto& line : *lines) facts.push_back(line.savedTaxFact());
    return facts;
}

}  // namespace

data_module::PricingResult<std::vector<std::pair<TaxTypeEntity, std::string>>>
SaleDetailInfoEntity::taxSummary() const {
    return SaleDocumentTaxSummaryBuilder::documentRows(savedTaxFactsOf(info));
}

// Covers only the lines whose fact is a bare rate. taxSummary already appends those rows, except
// the all-zero ones, so showing both together would list them twice.
std::vector<std::pair<std::string, std::string>> SaleDetailInfoEntity::taxRateSummary(
    std::optional<int> decimalDigits) const {
    return SaleDocumentTaxSummaryBuilder::bareRateRows(savedTaxFactsOf(info), decimalDigits);
}

// Passes no digit count, so sums of bare rates round at the calculator's default scale.
data_module::PricingResult<std::vector<std::pair<TaxTypeEntity, std::string>>>
DeliveryInfoEntity::taxSummaryRows() const {
    return SaleDocumentTaxSummaryBuilder::documentRows(savedTaxFactsOf(info));
}

data_module::PricingResult<std::vector<std::pair<TaxTypeEntity, std::string>>>
InvoiceInfoEntity::taxSummaryRows() const {
    return SaleDocumentTaxSummaryBuilder::documentRows(savedTaxFactsOf(info));
}

}  // namespace erp_module
