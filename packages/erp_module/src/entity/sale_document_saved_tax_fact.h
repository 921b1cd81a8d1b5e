#pragma once

#include "erp_module/src/entity/tax_type_entity.h"
#include "erp_module/src/tax/sale_line_tax_snapshot.h"

#include <optional>
#include <string>

namespace erp_module {

// The tax data saved with one line of an ERP document: its snapshot, or its legacy tax type with
// the line's tax and total. A line with neither counts by its bare rate alone.
struct SaleDocumentSavedTaxFact {
    std::optional<SaleLineTaxSnapshot> snapshot;
    std::optional<TaxTypeEntity> legacyTaxType;
    std::string legacyTaxAmount;
    std::string legacyTaxableAmount;
    std::string legacyTaxRate;

    // Neither a snapshot nor a tax type: the line's tax is summed under its bare rate.
    bool bareRate() const { return !snapshot && !legacyTaxType; }

    bool operator==(const SaleDocumentSavedTaxFact&) const = default;
};

}  // namespace erp_module
