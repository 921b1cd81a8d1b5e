#pragma once

#include "core_module/src/helper/typed_number_rule.h"

// The checks the wizard's page runs when a step is left with Next and before a save. Each is a
// pure read of the state: none when it passes, else the message of the first problem (the page
// shows it as a toast and keeps the step).

#include "erp_module/src/goods_wizard/bloc/goods_create_edit_state.h"

#include <QString>

#include <optional>
#include <vector>

namespace erp_module {

using GoodsCheckFailure = std::optional<QString>;

// What the wizard's number fields take as typed; the save holds the texts to the same rules.
core_module::TypedNumberRule goodsPriceRule();                   // 9 digits, the currency's decimals
core_module::TypedNumberRule goodsUnitConversionQuantityRule();  // 9 digits, 4 decimals, above 0
core_module::TypedNumberRule goodsDaysRule();                    // whole days, 9 digits

// basic, then eTIMS while it is shown, specification while multiple specifications are on, price
// and inventory.
std::vector<GoodsCreateEditStep> goodsVisibleSteps(const GoodsCreateEditState& state);
// The current step when it is shown, else the first shown step.
GoodsCreateEditStep goodsCurrentVisibleStep(const GoodsCreateEditState& state);

GoodsCheckFailure goodsValidateBasic(const GoodsCreateEditState& state);
GoodsCheckFailure goodsValidateUnitConversions(const GoodsCreateEditState& state);
GoodsCheckFailure goodsValidateEtims(const GoodsEtimsFormData& form);
GoodsCheckFailure goodsValidateSpecification(const GoodsCreateEditState& state);
GoodsCheckFailure goodsValidatePrice(const GoodsCreateEditState& state);
GoodsCheckFailure goodsValidateInventory(const GoodsInventoryFormData& form);

// The checks of one step as Next and the save run them.
GoodsCheckFailure goodsValidateStep(const GoodsCreateEditState& state, GoodsCreateEditStep step);

// What Next does: the shown step's checks, then the following shown step (none on the last).
struct GoodsNextStep {
    GoodsCheckFailure failure;
    std::optional<GoodsCreateEditStep> target;
};
GoodsNextStep goodsNextStep(const GoodsCreateEditState& state);

// The save's checks, every shown step in order; the failing step, when one fails.
struct GoodsSaveCheck {
    GoodsCheckFailure failure;
    std::optional<GoodsCreateEditStep> failingStep;
};
GoodsSaveCheck goodsSaveCheck(const GoodsCreateEditState& state);

}  // namespace erp_module
