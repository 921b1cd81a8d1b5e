#pragma once

// What the wizard page decides from the state alone: the steps shown and when a change of the
// goods' structure must be confirmed first.

#include "erp_module/src/goods_wizard/model/goods_create_edit_form_data.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace erp_module {

struct GoodsCreateEditState;

// basic, etims (with eTIMS), specification (with multiple specifications), price, inventory.
std::vector<GoodsCreateEditStep> goodsWizardVisibleSteps(const GoodsCreateEditState& state);
// The current step when it is shown, else the first shown step.
GoodsCreateEditStep goodsWizardShownStep(const GoodsCreateEditState& state);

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
