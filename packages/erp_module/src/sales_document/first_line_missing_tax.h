#pragma once

#include "erp_module/src/pricing/sku_item.h"

#include <optional>
#include <vector>

namespace erp_module {

// The first line whose tax data cannot be saved: an incomplete saved snapshot, else an incomplete
// selection, else neither tax type nor invoice rate. None when every line is complete.
std::optional<SkuItem> firstLineMissingTax(const std::vector<SkuItem>& lines);
// The check before a save: true, after a toast naming the goods, when a line lacks its tax.
bool toastFirstLineMissingTax(const std::vector<SkuItem>& lines);

}  // namespace erp_module
