/*
 * Answers whether a planned change to the specification structure or the units touches something
 * already set up or typed in. The functions only read the state; the unit questions share one scan
 * over price and barcode rows, limited to a unit or open to all.
 */
#include "erp_module/src/goods_wizard/screen/goods_create_edit_flow.h"

#include "erp_module/src/goods_wizard/bloc/goods_create_edit_state.h"

#include <QString>

#include <algorithm>

namespace erp_module {

namespace {

bool flowHasText(const std::string& text) {
    return !QString::fromStdString(text).trimmed().isEmpty();
}

// A typed "0" counts as input, and level prices count whatever the form's setPriceByLevel says.
bool flowPriceRowHasInput(const GoodsPriceRowFormData& row) {
    if (flowHasText(row.purchasePrice) || flowHasText(row.wholesalePrice) || flowHasText(row.retailPrice))
        return true;
    return std::any_of(row.levelPrices.begin(), row.levelPrices.end(),
                       [](const auto& level) { return flowHasText(level.second); });
}

// Whether a price or barcode row of the unit (any unit when none is given) has input.
bool flowRowsHaveInput(const GoodsCreateEditState& state, std::optional<int64_t> unitId) {
    // Without a unit id every row matches.
    const auto ofUnit = [&](int64_t id) { return !unitId || *unitId == id; };
    if (state.priceForm)
        for (const auto& row : state.priceForm->rows)
            if (row && ofUnit(row->unitId) && flowPriceRowHasInput(*row)) return true;
    if (state.inventoryForm)
        for (const auto& row : state.inventoryForm->barcodeRows)
            if (row && ofUnit(row->unitId) && flowHasText(row->barcode)) return true;
    return false;
}

}  // namespace

// The price switch is enough by itself, even before any SKU row exists.
bool goodsStructureQuestionNeeded(const GoodsCreateEditState& state) {
    return !state.specificationSkus.empty() || (state.priceForm && state.priceForm->setPriceBySpecification);
}

// Looks only at rows of the conversion units, so input on the base unit alone gives false.
bool goodsMultiUnitQuestionNeeded(const GoodsCreateEditState& state) {
    for (const auto& conversion : state.unitConversions)
        if (conversion && conversion->unit && flowRowsHaveInput(state, conversion->unit->id)) return true;
    return false;
}

// Scans the rows of every unit, not just the old base unit's. Choosing a first unit, or the same
// one again, gives false.
bool goodsBaseUnitQuestionNeeded(const GoodsCreateEditState& state, int64_t newUnitId) {
    const auto& unit = state.basicForm ? state.basicForm->unit : nullptr;
    return unit && unit->id != newUnitId && flowRowsHaveInput(state, std::nullopt);
}

bool goodsConversionQuestionNeeded(const GoodsCreateEditState& state, int64_t index,
                                   std::optional<int64_t> newUnitId) {
    // Compared as signed numbers, so a negative index is rejected before the cast below.
    if (index < 0 || index >= int64_t(state.unitConversions.size())) return false;
    const auto& row = state.unitConversions[std::size_t(index)];
    if (!row || !row->unit) return false;
    // An absent newUnitId never equals the present unit, so the row's input decides.
    if (newUnitId && *newUnitId == row->unit->id) return false;
    return flowRowsHaveInput(state, row->unit->id);
}

}  // namespace erp_module
