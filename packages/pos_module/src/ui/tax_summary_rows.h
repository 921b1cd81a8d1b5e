#pragma once

#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/domain/value_object/sku_vo_item.h"

#include <QString>

#include <string_view>
#include <vector>

namespace pos_module {

// The cart's taxes summed per tax, as the tax views list them; nothing when the cart cannot be
// priced.
std::vector<data_module::SkuVoItem> taxSummaryRows(const std::vector<data_module::SkuItem>& lines,
                                                   std::string_view afterTaxDiscount);

// The tax type's label ("VAT(16.00%)"), else the row's rate with 2 decimals and "%".
QString taxSummaryLabel(const data_module::SkuVoItem& row);

}  // namespace pos_module
