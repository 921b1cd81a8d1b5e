#pragma once

#include "erp_module/src/tax/sale_line_tax_snapshot.h"
#include "erp_module/src/tax/sale_tax_amount_item.h"
#include "erp_module/src/tax/sale_tax_selection_type.h"

#include <optional>
#include <vector>

namespace erp_module {

// The tax input of one ERP document line to its document's summary: the snapshot saved with it,
// or the items computed for it with the type of its selection (absent without one).
struct SaleDocumentTaxLine {
    std::optional<SaleLineTaxSnapshot> snapshot;
    std::vector<SaleTaxAmountItem> items;
    std::optional<SaleTaxSelectionType> selectionType;

    static SaleDocumentTaxLine fromSnapshot(SaleLineTaxSnapshot saved) {
        return {.snapshot = std::move(saved)};
    }
    static SaleDocumentTaxLine fromItems(std::vector<SaleTaxAmountItem> items,
                                         std::optional<SaleTaxSelectionType> type) {
        return {.items = std::move(items), .selectionType = type};
    }

    bool operator==(const SaleDocumentTaxLine&) const = default;
};

}  // namespace erp_module
