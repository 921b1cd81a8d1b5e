// A tax group of two 5 % parts (State and City, City first by its sort number), as the tax tests use it.
#pragma once

#include "erp_module/src/tax/sale_tax_selection.h"

namespace erp_module {

inline SaleTaxSelection stateAndCityTaxGroup() {
    return SaleTaxSelection({.contractVersion = 1,
                             .selectionType = SaleTaxSelectionType::taxGroup,
                             .selectionId = 70,
                             .selectionName = "VAT group",
                             .aggregateRate = "10",
                             .components = {{.taxItemId = 8, .taxName = "State", .rate = "5", .sortNo = 2},
                                            {.taxItemId = 9, .taxName = "City", .rate = "5", .sortNo = 1}}});
}

}  // namespace erp_module
