#pragma once

// When the wizard page confirms a change of the goods' structure first: pure reads of the state.

#include "erp_module/src/goods_wizard/model/goods_create_edit_form_data.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace erp_module {

struct GoodsCreateEditState;

// Switching multiple specifications off, generating or deleting SKUs: there are SKU rows, or prices
// are set per specification.
bool goodsStructureQuestionNeeded(const GoodsCreateEditState& state);
// Switching multiple units off: a price or barcode row of a conversion unit has input.
bool goodsMultiUnitQuestionNeeded(const GoodsCreateEditState& state);
// Another base unit while one is set and any price or barcode row has input.
bool goodsBaseUnitQuestionNeeded(const GoodsCreateEditState& state, int64_t newUnitId);
// Conversion row `index` gets another unit (none: cleared) while its unit's rows have input.
bool goodsConversionQuestionNeeded(const GoodsCreateEditState& state, int64_t index,
                                   std::optional<int64_t> newUnitId);

}  // namespace erp_module
