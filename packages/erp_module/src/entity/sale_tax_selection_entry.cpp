/*
 * Reads the optional tax selection out of a goods record and turns a failed read into an
 * exception.
 */
#include "erp_module/src/entity/sale_tax_selection_entry.h"

#include <nlohmann/json.hpp>

namespace erp_module {

std::optional<SaleTaxSelection> saleTaxSelectionEntry(const Json& map) {
    const auto entry = map.find("saleTaxSelectionData");
    // A missing key, a null and a plain text all count as no selection, not as an error.
    if (entry == map.end() || !entry->is_object()) return std::nullopt;
    auto selection = SaleTaxSelection::fromJson(Json(*entry));
    // The failure must be ruled out before right() is taken below.
    if (selection.isLeft()) throw JsonConvertError(selection.left().toString());
    return std::move(selection).right();
}

}  // namespace erp_module
