#pragma once

#include "erp_module/src/json/erp_json_field.h"
#include "erp_module/src/tax/sale_tax_selection.h"

#include <optional>

namespace erp_module {

// The goods' sale tax selection under "saleTaxSelectionData": read only from an object, absent
// for anything else. A selection of an unknown type fails the goods record (JsonConvertError).
std::optional<SaleTaxSelection> saleTaxSelectionEntry(const Json& map);

}  // namespace erp_module
