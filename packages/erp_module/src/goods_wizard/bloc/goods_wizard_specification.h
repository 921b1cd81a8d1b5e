#pragma once

// The wizard's specification rules as pure functions: the chosen dimensions, the SKU rows a
// generation answer gives, and which saved rows a change of the rows removes.

#include "erp_module/src/goods_wizard/bloc/goods_wizard_rows.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace erp_module {

struct SkuData;

using GoodsDimensions = std::vector<GoodsSpecificationDimensionFormData>;

struct GoodsCreateEditSpecificationSelectionHelper {
    // The chosen dimensions after the picker: those still chosen keep their place, new ones are
    // appended, and one sent without values leaves the choice.
    static GoodsDimensions replaceDimensions(const GoodsDimensions& current, const GoodsDimensions& picked);
    static GoodsDimensions upsertDimension(GoodsDimensions dimensions,
                                           const GoodsSpecificationDimensionFormData& one);
    // What the picker hands back: every offered dimension, in the order offered, as the picker
    // holds it (`workingCopies` by id) with its ticked values in ticking order. A dimension is left
    // out when nothing of it is ticked, unless it was chosen with values before: it then comes back
    // empty, which takes it out of the choice. Chosen dimensions no longer offered are left out.
    static GoodsDimensions pickerResult(
        const GoodsDimensions& offered,
        const std::map<int64_t, GoodsSpecificationDimensionFormData>& workingCopies,
        const std::map<int64_t, std::vector<GoodsSpecificationValueFormData>>& ticks,
        const GoodsDimensions& current);
};

// The dimension with the given values appended after its own, none of them twice.
GoodsSpecificationDimensionFormData goodsWithMissingValues(
    GoodsSpecificationDimensionFormData dimension, const std::vector<GoodsSpecificationValueFormData>& more);

// How many SKUs the chosen values make: the product of the value counts (a dimension without
// values counts 1); 0 without dimensions.
int64_t goodsExpectedSkuCount(const GoodsDimensions& chosen);

struct GoodsCreateEditStructureHelper {
    // The keys of the former rows, in their order, that the new rows no longer have.
    static Immutable<GoodsStructureChangeImpactData> impactOf(const GoodsSkuRows& former,
                                                              const GoodsSkuRows& next);
};

// The generation body's attribute list: every chosen value, dimension by dimension.
nlohmann::ordered_json goodsSkuAttributeList(const GoodsDimensions& chosen);

// The rows of a generation answer in the server's order; attributes matched from the text by
// position (trimmed, any case) when the answer has none. A row without a barcode takes the
// barcode of the former row of its key.
GoodsSkuRows goodsGeneratedSkuRows(const std::vector<SkuData>& generated, const GoodsDimensions& chosen,
                                   const GoodsSkuRows& former);

// The saved SKU ids (in row order) among the rows of the affected keys.
std::vector<int64_t> goodsSavedSkuIds(const GoodsSkuRows& rows, const std::vector<std::string>& affectedKeys);

// The price and barcode rows of a SKU key under its new key, values untouched.
Immutable<GoodsPriceFormData> goodsRekeyPriceRows(const Immutable<GoodsPriceFormData>& form,
                                                  const std::string& from, const std::string& to);
Immutable<GoodsInventoryFormData> goodsRekeyBarcodeRows(const Immutable<GoodsInventoryFormData>& form,
                                                        const std::string& from, const std::string& to);

}  // namespace erp_module
