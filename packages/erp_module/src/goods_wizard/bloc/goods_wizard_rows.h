#pragma once

// The rebuilds of the wizard's price and barcode rows after a change of the goods' structure (base
// unit, units, SKU rows, pricing switches). Pure functions of their inputs: a row keeps what was
// typed in it only when its key existed before; former rows are found by key in a hash map.

#include "erp_module/src/goods_wizard/model/goods_create_edit_form_data.h"

#include <string>
#include <vector>

namespace erp_module {

using GoodsOptionList = std::vector<Immutable<GoodsCreateEditOptionData>>;
using GoodsSkuRows = std::vector<Immutable<GoodsSpecificationSkuFormData>>;
using GoodsUnitConversions = std::vector<Immutable<GoodsUnitConversionFormData>>;

// The units that get rows: the base unit, then with multiple units on the distinct conversion
// units in row order (an id already there keeps its place); units of id 0 are left out.
GoodsOptionList goodsRowUnits(const GoodsBasicFormData& basic, bool enableMultiUnits,
                              const GoodsUnitConversions& conversions);

// The specification text of a row's SKU; "" without one.
std::string goodsSkuSpecText(const GoodsSpecificationSkuFormData* sku);

// The form with `barcode` set to its first row's barcode; unchanged without rows.
Immutable<GoodsInventoryFormData> goodsSyncInventoryBarcode(const Immutable<GoodsInventoryFormData>& form);
// The form with the three goods-level prices of its first row; unchanged without rows.
Immutable<GoodsPriceFormData> goodsSyncFormPrices(const Immutable<GoodsPriceFormData>& form);

struct GoodsInventoryRowsInput {
    const GoodsBasicFormData& basicForm;
    bool enableMultiSpecification = false;
    bool enableMultiUnits = false;
    const Immutable<GoodsInventoryFormData>& inventoryForm;
    const GoodsSkuRows& specificationSkus;
    const GoodsUnitConversions& unitConversions;
};
// The barcode rows rebuilt: units outside, SKUs inside. A new base-unit row starts with the goods'
// barcode (no SKU) or the SKU's own; other new rows start empty.
Immutable<GoodsInventoryFormData> goodsSyncInventoryForm(const GoodsInventoryRowsInput& input);

// The rows switched from per unit to per SKU or back, whose prices a new row starts with.
enum class GoodsPriceCarry { none, unitToSku, skuToUnit };

struct GoodsPriceRowsInput {
    const GoodsBasicFormData& basicForm;
    bool enableMultiUnits = false;
    const Immutable<GoodsPriceFormData>& priceForm;
    const GoodsOptionList& priceLevelOptions;
    const GoodsSkuRows& specificationSkus;
    const GoodsUnitConversions& unitConversions;
    // The rows before a pricing switch turned: a new row of unit u takes the prices of the former
    // per-unit row of u (unitToSku) or of the first former per-SKU row of u (skuToUnit).
    GoodsPriceCarry carry = GoodsPriceCarry::none;
};
// The price rows rebuilt. Only a new first row of per-unit pricing is seeded with the goods-level
// prices; level prices are kept for the levels offered (all of them while per-level pricing is
// off, so switching it on again shows them).
Immutable<GoodsPriceFormData> goodsSyncPriceForm(const GoodsPriceRowsInput& input);

// One price row: the former row's prices when there is one, else the form's when seeded (only
// for a row without SKU). Level prices: one per level offered while per-level pricing is on, else
// the former row's as they are.
Immutable<GoodsPriceRowFormData> goodsBuildPriceRow(const GoodsPriceRowFormData* former,
                                                    const GoodsPriceFormData& form,
                                                    const GoodsOptionList& levels, const std::string& key,
                                                    const GoodsCreateEditOptionData& unit, bool seed,
                                                    const GoodsSpecificationSkuFormData* sku);

}  // namespace erp_module
