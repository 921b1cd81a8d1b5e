/*
 * Rebuilds the barcode rows and the price rows when units, SKUs or pricing switches change. Both
 * rebuilds work out the units first, index the former rows by key, then make one row per unit, or
 * per unit and SKU, taking over what a former row of the same key held. The price rebuild has a
 * second source for new rows, the carried rows of a switch just turned. Last, the first row is
 * copied into the form's own fields, so the form and its rows agree. The input forms stay
 * untouched; a new form is returned.
 */
#include "erp_module/src/goods_wizard/bloc/goods_wizard_rows.h"

#include <string_view>
#include <unordered_map>

namespace erp_module {

namespace {

// The map holds views of the rows' own keys and plain pointers to the rows, so it may be used only
// while the list passed in is alive. The rebuilds meet this because their input holds the former
// form until they return.
template <class Row>
std::unordered_map<std::string_view, const Row*> goodsRowsByKey(const std::vector<Immutable<Row>>& rows) {
    std::unordered_map<std::string_view, const Row*> byKey;
    byKey.reserve(rows.size());
    for (const auto& row : rows) byKey[row->rowKey] = row.get();  // a later row of a key wins
    return byKey;
}

// Null means that the key had no row before; the callers take that as a new row.
template <class Row>
const Row* goodsFind(const std::unordered_map<std::string_view, const Row*>& byKey, const std::string& key) {
    const auto it = byKey.find(key);
    return it == byKey.end() ? nullptr : it->second;
}

// The former rows a new row of each unit takes its prices from when the per-SKU switch turned.
std::unordered_map<int64_t, const GoodsPriceRowFormData*> goodsCarrySources(const GoodsPriceFormData& form,
                                                                            GoodsPriceCarry carry) {
    // Stays empty without a carry, so each later lookup finds nothing and new rows get no carried
    // prices.
    std::unordered_map<int64_t, const GoodsPriceRowFormData*> sources;
    if (carry == GoodsPriceCarry::none) return sources;
    const bool fromSkuRows = carry == GoodsPriceCarry::skuToUnit;
    for (const auto& row : form.rows) {
        // Skips rows of the wrong kind. For skuToUnit a row without SKU key gives true == true and
        // is passed over; for unitToSku a row with one gives false == false and is passed over.
        if (row->skuKey.empty() == fromSkuRows) continue;
        if (fromSkuRows) {
            sources.try_emplace(row->unitId, row.get());  // the first SKU row of the unit
        } else if (row->rowKey == goodsRowKey(row->unitId)) {
            sources[row->unitId] = row.get();
        }
    }
    return sources;
}

// The key and text of each SKU row, made once per rebuild rather than once per unit.
struct GoodsRowSku {
    // Borrowed from the SKU list, which must outlive this record.
    const GoodsSpecificationSkuFormData* sku;
    std::string key;
    std::string text;
};

std::vector<GoodsRowSku> goodsRowSkus(const GoodsSkuRows& skus) {
    std::vector<GoodsRowSku> out;
    out.reserve(skus.size());
    for (const auto& sku : skus) out.push_back({sku.get(), sku->rowKey(), sku->specificationText()});
    return out;
}

}  // namespace

GoodsOptionList goodsRowUnits(const GoodsBasicFormData& basic, bool enableMultiUnits,
                              const GoodsUnitConversions& conversions) {
    GoodsOptionList units;
    const auto put = [&units](const Immutable<GoodsCreateEditOptionData>& unit) {
        // No unit chosen, or id 0, adds nothing. The result can therefore be empty, and then no
        // rows are built at all.
        if (!unit || unit->id == 0) return;
        for (auto& present : units) {
            if (present->id == unit->id) {
                // With base unit 5 "pc" and conversion rows 7 "box" and 5 "piece", the result is 5
                // "piece", 7 "box": still first, but with the later name.
                present = unit;  // keeps its place, takes the later option
                return;
            }
        }
        units.push_back(unit);
    };
    // The base unit must go in first: its rows then lead the list, and the form's own barcode and
    // prices are read from the first row.
    put(basic.unit);
    if (enableMultiUnits) {
        for (const auto& row : conversions) {
            if (row) put(row->unit);
        }
    }
    return units;
}

std::string goodsSkuSpecText(const GoodsSpecificationSkuFormData* sku) {
    return sku ? sku->specificationText() : std::string();
}

Immutable<GoodsInventoryFormData> goodsSyncInventoryBarcode(const Immutable<GoodsInventoryFormData>& form) {
    // Guards front(), which is undefined on an empty list. The same record is handed back, so the
    // form still compares equal by identity.
    if (form->barcodeRows.empty()) return form;
    return form->copyWith({.barcode = form->barcodeRows.front()->barcode});
}

Immutable<GoodsPriceFormData> goodsSyncFormPrices(const Immutable<GoodsPriceFormData>& form) {
    if (form->rows.empty()) return form;
    const auto& first = *form->rows.front();
    return form->copyWith({.purchasePrice = first.purchasePrice,
                           .wholesalePrice = first.wholesalePrice,
                           .retailPrice = first.retailPrice});
}

Immutable<GoodsInventoryFormData> goodsSyncInventoryForm(const GoodsInventoryRowsInput& input) {
    const auto units = goodsRowUnits(input.basicForm, input.enableMultiUnits, input.unitConversions);
    // 0 matches no unit, since goodsRowUnits leaves id 0 out; without a base unit no new row is
    // given a starting barcode.
    const int64_t baseUnitId = input.basicForm.unit ? input.basicForm.unit->id : 0;
    static const GoodsSkuRows kNoSkus;
    // With multiple specifications off, SKU rows still in the state are ignored and the rows are
    // per unit. Both branches are lvalues, so the list is not copied.
    const auto& skus = input.enableMultiSpecification ? input.specificationSkus : kNoSkus;
    const auto& form = *input.inventoryForm;
    const auto former = goodsRowsByKey(form.barcodeRows);
    const auto rowSkus = goodsRowSkus(skus);

    std::vector<Immutable<GoodsBarcodeRowFormData>> rows;
    // No SKUs still means one row per unit: 2 units reserve 2 rows without SKUs and 6 with 3 SKUs.
    rows.reserve(units.size() * std::max<std::size_t>(skus.size(), 1));
    for (const auto& unit : units) {
        if (skus.empty()) {
            auto key = goodsRowKey(unit->id);
            const auto* old = goodsFind(former, key);
            // A former row wins even when its barcode is empty, so a barcode the user cleared is
            // not filled in again. The lookup must come before the key is moved into the new row.
            auto barcode = old ? old->barcode : unit->id == baseUnitId ? form.barcode : std::string();
            rows.push_back(makeImmutable<GoodsBarcodeRowFormData>(
                std::move(key), unit->id, unit->name, std::string(), std::string(), std::move(barcode)));
            continue;
        }
        for (const auto& sku : rowSkus) {
            auto key = goodsRowKey(unit->id, sku.key);
            const auto* old = goodsFind(former, key);
            // With base unit 5, unit 7 and new SKUs a and b, the rows are 5a, 5b, 7a, 7b; 5a and
            // 5b start with their SKU's barcode, 7a and 7b empty.
            auto barcode = old ? old->barcode : unit->id == baseUnitId ? sku.sku->barcode : std::string();
            rows.push_back(makeImmutable<GoodsBarcodeRowFormData>(std::move(key), unit->id, unit->name,
                                                                  sku.key, sku.text, std::move(barcode)));
        }
    }
    return goodsSyncInventoryBarcode(input.inventoryForm->copyWith({.barcodeRows = std::move(rows)}));
}

namespace {

// Takes the SKU key and text ready made, so that a rebuild over many units does not make them
// again for each row. A former row comes before the seed; with neither, the three prices keep
// their defaults.
Immutable<GoodsPriceRowFormData> goodsMakePriceRow(const GoodsPriceRowFormData* former,
                                                   const GoodsPriceFormData& form,
                                                   const GoodsOptionList& levels, const std::string& key,
                                                   const GoodsCreateEditOptionData& unit, bool seeded,
                                                   const std::string& skuKey, const std::string& specText) {
    GoodsPriceRowFormData row;
    row.rowKey = key;
    row.unitId = unit.id;
    row.unitName = unit.name;
    row.skuKey = skuKey;
    row.specText = specText;
    if (former) {
        row.purchasePrice = former->purchasePrice;
        row.wholesalePrice = former->wholesalePrice;
        row.retailPrice = former->retailPrice;
    } else if (seeded) {
        row.purchasePrice = form.purchasePrice;
        row.wholesalePrice = form.wholesalePrice;
        row.retailPrice = form.retailPrice;
    }
    if (!form.setPriceByLevel) {
        // hidden while per-level pricing is off, and back when it is switched on again
        if (former) row.levelPrices = former->levelPrices;
    } else {
        // Follows the levels offered now: former prices {1: "9", 2: "8"} with levels 2 and 3
        // offered become {2: "8", 3: ""}. The text of level 1 is dropped.
        for (const auto& level : levels) {
            std::string text;
            if (former) {
                const auto it = former->levelPrices.find(level->id);
                if (it != former->levelPrices.end()) text = it->second;
            }
            row.levelPrices.emplace_hint(row.levelPrices.end(), level->id, std::move(text));
        }
    }
    return std::make_shared<const GoodsPriceRowFormData>(std::move(row));
}

}  // namespace

// For a single row, from the SKU record itself. The seed is ignored when there is a SKU, because
// the form's prices are only for per-unit rows.
Immutable<GoodsPriceRowFormData> goodsBuildPriceRow(const GoodsPriceRowFormData* former,
                                                    const GoodsPriceFormData& form,
                                                    const GoodsOptionList& levels, const std::string& key,
                                                    const GoodsCreateEditOptionData& unit, bool seed,
                                                    const GoodsSpecificationSkuFormData* sku) {
    return goodsMakePriceRow(former, form, levels, key, unit, seed && !sku,
                             sku ? sku->rowKey() : std::string(), goodsSkuSpecText(sku));
}

Immutable<GoodsPriceFormData> goodsSyncPriceForm(const GoodsPriceRowsInput& input) {
    const auto& form = *input.priceForm;
    const auto units = goodsRowUnits(input.basicForm, input.enableMultiUnits, input.unitConversions);
    const auto former = goodsRowsByKey(form.rows);
    const auto carried = goodsCarrySources(form, input.carry);
    const auto carrySource = [&carried](int64_t unitId) -> const GoodsPriceRowFormData* {
        const auto it = carried.find(unitId);
        return it == carried.end() ? nullptr : it->second;
    };

    std::vector<Immutable<GoodsPriceRowFormData>> rows;
    if (!form.setPriceBySpecification) {
        rows.reserve(units.size());
        for (const auto& unit : units) {
            const auto key = goodsRowKey(unit->id);
            const auto* old = goodsFind(former, key);
            // Decided before the carried row is looked up, and dropped below if one is found:
            // carried prices come before the form's own.
            const bool seed = rows.empty() && !old;
            if (!old) old = carrySource(unit->id);
            rows.push_back(
                goodsBuildPriceRow(old, form, input.priceLevelOptions, key, *unit, seed && !old, nullptr));
        }
    } else {
        // Per-SKU pricing without SKUs gives no rows, unlike the barcode rebuild, which then falls
        // back to rows per unit. The form's own prices stay as they are.
        rows.reserve(units.size() * input.specificationSkus.size());
        const auto rowSkus = goodsRowSkus(input.specificationSkus);
        for (const auto& unit : units) {
            for (const auto& sku : rowSkus) {
                const auto key = goodsRowKey(unit->id, sku.key);
                const auto* old = goodsFind(former, key);
                // On a turn to per-SKU pricing, a former unit row with purchase price "10" gives
                // "10" to each new SKU row of that unit. A row whose own key existed keeps its own
                // prices.
                if (!old) old = carrySource(unit->id);
                rows.push_back(goodsMakePriceRow(old, form, input.priceLevelOptions, key, *unit, false,
                                                 sku.key, sku.text));
            }
        }
    }
    return goodsSyncFormPrices(input.priceForm->copyWith({.rows = std::move(rows)}));
}

}  // namespace erp_module
