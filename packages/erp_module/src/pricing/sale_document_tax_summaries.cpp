// The tax summaries of saved documents: their lines' saved facts through the summary builder.
#include "erp_module/src/entity/delivery_info_entity.h"
#include "erp_module/src/entity/sale_detail_info_entity.h"
#include "erp_module/src/entity/sale_document_saved_tax_fact.h"
#include "erp_module/src/pricing/sale_document_tax_summary_builder.h"

namespace erp_module {

data_module::PricingResult<std::vector<std::pair<TaxTypeEntity, std::string>>>
SaleDetailInfoEntity::taxSummary() const {
    std::vector<SaleDocumentSavedTaxFact> facts;
    if (info)
        for (const auto& line : *info) facts.push_back(line.savedTaxFact());
    return SaleDocumentTaxSummaryBuilder::build(facts);
}

data_module::PricingResult<std::vector<std::pair<TaxTypeEntity, std::string>>>
DeliveryInfoEntity::taxSummaryRows() const {
    std::vector<SaleDocumentSavedTaxFact> facts;
    if (info)
        for (const auto& line : *info) facts.push_back(line.savedTaxFact());
    return SaleDocumentTaxSummaryBuilder::build(facts);
}

}  // namespace erp_module
