/*
 * Turns the specification dimensions chosen in the wizard into SKU rows and keeps the rest of the
 * form in step with them. Picks are merged into the chosen dimensions, the expected number of SKUs
 * is counted, and generated SKUs become rows that take over former barcodes. Rows are matched by
 * their row key throughout: it tells which former rows a change drops, and the price and barcode
 * rows are moved when a SKU's key changes. Each function returns new data and leaves the caller's
 * own unchanged.
 */
#include "erp_module/src/goods_wizard/bloc/goods_wizard_specification.h"

#include "erp_module/src/entity/sku_data.h"

#include <nlohmann/json.hpp>

#include <QString>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace erp_module {

namespace {

// Lets names match whatever their case and outer spaces: " Red" and "red" fold to the same text.
QString goodsSpecFolded(const std::string& text) {
    return QString::fromStdString(text).trimmed().toLower();
}

// Attributes read back from a specification text such as "Red / S": part i belongs to the i-th
// chosen dimension; a part that names none of its values is skipped.
std::vector<Immutable<GoodsSpecificationSkuAttributeFormData>> goodsSpecMatchedAttributes(
    const std::string& text, const GoodsDimensions& chosen) {
    std::vector<Immutable<GoodsSpecificationSkuAttributeFormData>> attributes;
    QStringList parts;
    for (const auto& part : QString::fromStdString(text).split(QLatin1Char('/'))) {
        const auto trimmed = part.trimmed();
        // Blank parts are dropped before positions are counted, so a trailing slash adds no part.
        if (!trimmed.isEmpty()) parts << trimmed.toLower();
    }
    // Stops at the shorter of the two lists; parts beyond the last chosen dimension are ignored.
    for (std::size_t i = 0; i < static_cast<std::size_t>(parts.size()) && i < chosen.size(); ++i) {
        const auto& dimension = chosen[i];
        const auto it =
            std::find_if(dimension.values.begin(), dimension.values.end(), [&](const auto& value) {
                return goodsSpecFolded(value.name) == parts[static_cast<qsizetype>(i)];
            });
        // Only this part is passed over. The index still moves on, so the next part is compared
        // with its own dimension.
        if (it == dimension.values.end()) continue;
        attributes.push_back(makeImmutable<GoodsSpecificationSkuAttributeFormData>(
            it->id, it->name, dimension.id, dimension.name));
    }
    return attributes;
}

}  // namespace

// A dimension without values is removed, a known one is replaced in its place, a new one goes to
// the end. An unknown one without values changes nothing.
GoodsDimensions GoodsCreateEditSpecificationSelectionHelper::upsertDimension(
    GoodsDimensions dimensions, const GoodsSpecificationDimensionFormData& one) {
    const auto it =
        std::find_if(dimensions.begin(), dimensions.end(), [&](const auto& d) { return d.id == one.id; });
    if (one.values.empty()) {
        if (it != dimensions.end()) dimensions.erase(it);
    } else if (it != dimensions.end()) {
        *it = one;
    } else {
        dimensions.push_back(one);
    }
    return dimensions;
}

// Keeps the order the user already has: current [colour, size] with picked [material, size] gives
// [size, material], with size holding the values just picked. A picked dimension without values
// drops out through upsertDimension.
GoodsDimensions GoodsCreateEditSpecificationSelectionHelper::replaceDimensions(
    const GoodsDimensions& current, const GoodsDimensions& picked) {
    GoodsDimensions kept;
    for (const auto& dimension : current) {
        const bool stillPicked =
            std::any_of(picked.begin(), picked.end(), [&](const auto& d) { return d.id == dimension.id; });
        if (stillPicked) kept.push_back(dimension);
    }
    for (const auto& dimension : picked) kept = upsertDimension(std::move(kept), dimension);
    return kept;
}

GoodsDimensions GoodsCreateEditSpecificationSelectionHelper::pickerResult(
    const GoodsDimensions& offered,
    const std::map<int64_t, GoodsSpecificationDimensionFormData>& workingCopies,
    const std::map<int64_t, std::vector<GoodsSpecificationValueFormData>>& ticks,
    const GoodsDimensions& current) {
    std::unordered_set<int64_t> chosenWithValues;
    for (const auto& dimension : current)
        if (!dimension.values.empty()) chosenWithValues.insert(dimension.id);
    GoodsDimensions result;
    for (const auto& dimension : offered) {
        const auto copy = workingCopies.find(dimension.id);
        const auto& working = copy == workingCopies.end() ? dimension : copy->second;
        const auto ticked = ticks.find(dimension.id);
        auto values = ticked == ticks.end() ? std::vector<GoodsSpecificationValueFormData>{} : ticked->second;
        // A dimension with nothing ticked is left out unless it was chosen with values before.
        // Then it goes out with an empty value list, which is what makes upsertDimension remove
        // it.
        if (values.empty() && !chosenWithValues.contains(dimension.id)) continue;
        result.push_back(working.withValues(std::move(values)));
    }
    return result;
}

// Appends in the order given. The search also covers values just appended, so a value repeated in
// the second list is added once.
GoodsSpecificationDimensionFormData goodsWithMissingValues(
    GoodsSpecificationDimensionFormData dimension, const std::vector<GoodsSpecificationValueFormData>& more) {
    for (const auto& value : more)
        if (std::find(dimension.values.begin(), dimension.values.end(), value) == dimension.values.end())
            dimension.values.push_back(value);
    return dimension;
}

int64_t goodsExpectedSkuCount(const GoodsDimensions& chosen) {
    // Without dimensions there is no SKU; the bare product would give 1.
    if (chosen.empty()) return 0;
    constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
    int64_t count = 1;
    for (const auto& dimension : chosen) {
        // A dimension without values counts as one, so it does not bring the product to 0: 3
        // colours, 2 sizes and an empty dimension give 6.
        const auto values = std::max<int64_t>(1, static_cast<int64_t>(dimension.values.size()));
        // Tested by division before multiplying, since overflow of a signed integer is undefined
        // and could not be detected afterwards.
        if (count > kMost / values) return kMost;  // saturates rather than wraps
        count *= values;
    }
    return count;
}

// Lists the former rows that have no successor, in their former order. Former a, b and next b, c
// give a; the new row c is no impact.
Immutable<GoodsStructureChangeImpactData> GoodsCreateEditStructureHelper::impactOf(const GoodsSkuRows& former,
                                                                                   const GoodsSkuRows& next) {
    std::unordered_set<std::string> kept;
    for (const auto& row : next) kept.insert(row->rowKey());
    std::vector<std::string> affected;
    for (const auto& row : former) {
        auto key = row->rowKey();
        if (!kept.contains(key)) affected.push_back(std::move(key));
    }
    return GoodsStructureChangeImpactData::of(std::move(affected));
}

nlohmann::ordered_json goodsSkuAttributeList(const GoodsDimensions& chosen) {
    // Starts as an array so that no dimensions give [] and not null. All values go into one flat
    // list, each naming its dimension.
    auto list = nlohmann::ordered_json::array();
    for (const auto& dimension : chosen) {
        for (const auto& value : dimension.values) {
            nlohmann::ordered_json item = nlohmann::ordered_json::object();
            item["id"] = value.id;
            item["name"] = value.name;
            item["attributeGroupId"] = dimension.id;
            item["attributeGroupName"] = dimension.name;
            list.push_back(std::move(item));
        }
    }
    return list;
}

GoodsSkuRows goodsGeneratedSkuRows(const std::vector<SkuData>& generated, const GoodsDimensions& chosen,
                                   const GoodsSkuRows& former) {
    std::unordered_map<std::string, std::string> formerBarcodes;
    // If two former rows share a key, the first one's barcode counts.
    for (const auto& row : former) formerBarcodes.try_emplace(row->rowKey(), row->barcode);
    GoodsSkuRows rows;
    rows.reserve(generated.size());
    for (const auto& item : generated) {
        GoodsSpecificationSkuFormData row;
        row.skuId = item.skuId;
        row.skuCode = item.skuCode;
        row.barcode = item.barcode;
        row.attributeValue = item.attributeValue;
        // Attributes sent with the SKU are used as they are; only without them are they read back
        // from the specification text.
        if (!item.attributeList.empty()) {
            for (const auto& attribute : item.attributeList)
                row.attributes.push_back(makeImmutable<GoodsSpecificationSkuAttributeFormData>(
                    attribute.id, attribute.name, attribute.attributeGroupId, attribute.attributeGroupName));
        } else {
            row.attributes = goodsSpecMatchedAttributes(item.attributeValue, chosen);
        }
        // A barcode that came with the SKU wins. Otherwise the former row of the same key supplies
        // it, looked up only now that the new row's SKU fields and attributes are set. A row with
        // a new key stays without barcode.
        if (row.barcode.empty()) {
            const auto it = formerBarcodes.find(row.rowKey());
            if (it != formerBarcodes.end()) row.barcode = it->second;
        }
        rows.push_back(std::make_shared<const GoodsSpecificationSkuFormData>(std::move(row)));
    }
    return rows;
}

// Picks the ids of the affected rows, in row order. Rows with skuId 0 are left out even when
// affected.
std::vector<int64_t> goodsSavedSkuIds(const GoodsSkuRows& rows,
                                      const std::vector<std::string>& affectedKeys) {
    const std::unordered_set<std::string> affected(affectedKeys.begin(), affectedKeys.end());
    std::vector<int64_t> ids;
    for (const auto& row : rows)
        if (row->skuId != 0 && affected.contains(row->rowKey())) ids.push_back(row->skuId);
    return ids;
}

// Moves the price rows of one SKU to its new key, keeping the prices typed in them. Rows of other
// SKUs are shared with the former form, not copied.
Immutable<GoodsPriceFormData> goodsRekeyPriceRows(const Immutable<GoodsPriceFormData>& form,
                                                  const std::string& from, const std::string& to) {
    auto rows = form->rows;
    for (auto& row : rows) {
        // Rows per unit have no SKU key and are never moved, not even when the key to replace is
        // empty.
        if (row->skuKey.empty() || row->skuKey != from) continue;
        auto moved = *row;
        moved.skuKey = to;
        // Must change together with the SKU key: goodsSyncPriceForm finds former rows by this key
        // and would otherwise treat the row as new and lose its prices.
        moved.rowKey = goodsRowKey(moved.unitId, to);
        row = std::make_shared<const GoodsPriceRowFormData>(std::move(moved));
    }
    return form->copyWith({.rows = std::move(rows)});
}

// The same move for barcode rows. A changed SKU key needs both calls with the same pair of keys,
// or the next rebuild no longer finds the rows left behind.
Immutable<GoodsInventoryFormData> goodsRekeyBarcodeRows(const Immutable<GoodsInventoryFormData>& form,
                                                        const std::string& from, const std::string& to) {
    auto rows = form->barcodeRows;
    for (auto& row : rows) {
        if (row->skuKey.empty() || row->skuKey != from) continue;
        auto moved = *row;
        moved.skuKey = to;
        moved.rowKey = goodsRowKey(moved.unitId, to);
        row = std::make_shared<const GoodsBarcodeRowFormData>(std::move(moved));
    }
    return form->copyWith({.barcodeRows = std::move(rows)});
}

}  // namespace erp_module
