#pragma once

#include "erp_module/src/json/erp_json_field.h"
#include "erp_module/src/tax/sale_line_tax_snapshot.h"

#include <optional>
#include <string>
#include <vector>

namespace erp_module {

// The tax data of a document goods line, read once its other fields are read, so that their
// failures come first. "taxSelectionType", when present and not null, is only checked (the line
// keeps no type of its own); "taxSnapshot" is read from an object and is absent for anything
// else. An unknown type in either fails the line with a JsonConvertError carrying the
// TaxSelectionSyncRequired text: a line priced under tax data we no longer know must not be shown.
std::optional<SaleLineTaxSnapshot> goodsLineTaxSnapshot(const Json& map);

// The keys among "price", "priceIncludingTax", "nums" and "discount" that the line holds but that
// don't read as an amount below 10^15: null, a text that is no decimal ("abc", "NaN", "1e400"), a
// number past the range. Other values are left to the field's own reader. The reader takes such a figure as
// 0; whoever uses it refuses the line.
std::vector<std::string> goodsLineUnreadFigures(const Json& map);

}  // namespace erp_module
