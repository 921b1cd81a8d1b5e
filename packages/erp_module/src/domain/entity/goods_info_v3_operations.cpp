// What the goods detail reads from the V3 goods: stock, price ranges, specifications, units and
// barcodes.

#include "core_base/src/helper/money_formatter.h"
#include "data_module/src/helper/number_text.h"
#include "erp_module/src/domain/entity/goods_info_v3_entity.h"
#include "erp_module/src/domain/entity/goods_info_v3_readers.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>

namespace erp_module {

namespace {

// The text form is made and viewed within one statement, which keeps a temporary string alive
// until the formatter has returned. Storing the view in a variable first would lose that.
std::string goodsV3Money(double value) {
    core_module::MoneyFormatOptions options;
    options.digitsFlag = false;
    return core_module::MoneyFormatter::format(std::string_view(data_module::numberText(value)), options)
        .toStdString();
}

// Empty text counts as blank, since all_of holds for an empty range. The unsigned char parameter
// matters: isspace is undefined for negative values, which bytes of non-ASCII text can be.
bool goodsV3IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Shared by the retail, sell and buy texts, which differ only in the field that pick returns.
template <class Pick>
std::string goodsV3PriceRange(const GoodsInfoV3Entity& goods, std::optional<int64_t> unitId, Pick pick) {
    std::vector<std::string> texts;
    for (const auto& entry : goods.priceDataForUnit(unitId)) texts.push_back(pick(entry));
    return priceRangeText(texts);
}

}  // namespace

std::string priceRangeText(const std::vector<std::string>& texts) {
    std::vector<double> values;
    for (const auto& text : texts) {
        // Blank prices are left out, because parsed they would become 0 and pull the low end down:
        // "12", "" and "8" give the range 8 to 12, not 0 to 12.
        if (goodsV3IsBlank(text)) continue;
        values.push_back(data_module::parseNumberText(text).value_or(0.0));
    }
    // With no values min_element returns end(), which must not be dereferenced, so both ends
    // become 0 and the text is a single formatted zero.
    const double low = values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
    const double high = values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
    // Exact comparison is fine here, as both ends are picked from the same vector; equal prices
    // print once, without a dash.
    if (low == high) return goodsV3Money(low);
    return goodsV3Money(low) + "-" + goodsV3Money(high);
}

// No value means the entry lacks that level, which differs from a level priced 0;
// levelPriceRangeText relies on this to skip such entries.
std::optional<std::string> GoodsInfoV3PriceData::levelPriceText(int64_t levelId) const {
    for (const auto& level : levePriceData) {
        if (level.id == levelId) return data_module::numberText(level.price);
    }
    return std::nullopt;
}

// An unset criterion accepts anything, so with both unset every barcode matches and barcodeMatch
// returns the first one.
bool GoodsInfoV3BarcodeData::matches(std::optional<int64_t> wantedSkuId,
                                     std::optional<int64_t> wantedUnitId) const {
    return (!wantedSkuId || *wantedSkuId == skuId) && (!wantedUnitId || *wantedUnitId == goodUnitId);
}

QuantityElement GoodsInfoV3Entity::totalStockQuantity() const {
    QuantityElement total = QuantityElement::from(0);
    for (const auto& entry : stockData) total = total + entry.stock;
    return total;
}

int64_t GoodsInfoV3Entity::warehouseCount() const {
    std::set<int64_t> warehouses;
    // The set counts a warehouse once however many stock entries it has: ids 3, 3 and 5 give 2.
    for (const auto& entry : stockData) warehouses.insert(entry.warehouseId);
    return static_cast<int64_t>(warehouses.size());
}

std::vector<GoodsInfoV3PriceData> GoodsInfoV3Entity::priceDataForUnit(std::optional<int64_t> unitId) const {
    if (!unitId) return priceData;
    std::vector<GoodsInfoV3PriceData> ofUnit;
    for (const auto& entry : priceData) {
        if (entry.goodUnitId == *unitId) ofUnit.push_back(entry);
    }
    // A unit without price entries falls back to all of them, so the result is empty only when
    // priceData is, and the range texts then span every unit.
    return ofUnit.empty() ? priceData : ofUnit;
}

std::string GoodsInfoV3Entity::retailPriceText(std::optional<int64_t> unitId) const {
    return goodsV3PriceRange(*this, unitId, [](const GoodsInfoV3PriceData& p) { return p.retailPrice; });
}

std::string GoodsInfoV3Entity::sellPriceText(std::optional<int64_t> unitId) const {
    return goodsV3PriceRange(*this, unitId, [](const GoodsInfoV3PriceData& p) { return p.sellPrice; });
}

std::string GoodsInfoV3Entity::buyPriceText(std::optional<int64_t> unitId) const {
    return goodsV3PriceRange(*this, unitId, [](const GoodsInfoV3PriceData& p) { return p.buyPrice; });
}

std::string GoodsInfoV3Entity::levelPriceRangeText(int64_t levelId, std::optional<int64_t> unitId) const {
    std::vector<std::string> texts;
    for (const auto& entry : priceDataForUnit(unitId)) {
        if (auto text = entry.levelPriceText(levelId)) texts.push_back(std::move(*text));
    }
    return priceRangeText(texts);
}

std::vector<std::string> GoodsInfoV3Entity::attributeValues() const {
    std::vector<std::string> values;
    for (const auto& sku : skuData) {
        if (sku.attributeValue.empty()) continue;
        // A linear search instead of a set, which keeps the values in order of first appearance.
        if (std::find(values.begin(), values.end(), sku.attributeValue) == values.end())
            values.push_back(sku.attributeValue);
    }
    return values;
}

std::string GoodsInfoV3Entity::attributeGroupNames() const {
    std::string joined;
    if (skuData.empty()) return joined;
    // Only the first SKU's attributes are read; groups found solely on later SKUs do not show.
    for (const auto& attribute : skuData.front().attributeList) {
        if (attribute.attributeGroupName.empty()) continue;
        // Tests the text built so far, not the position, so a skipped unnamed group leaves no
        // stray slash.
        if (!joined.empty()) joined += "/";
        joined += attribute.attributeGroupName;
    }
    return joined;
}

std::string GoodsInfoV3Entity::unitConversionEntry(const GoodsInfoV3UnitData& unit) const {
    // A unit "box" with nums 12 and a form unit "pcs" gives "1box=12pcs".
    return "1" + unit.name + "=" + numToText(unit.nums) + form.goodUnitName;
}

const GoodsInfoV3BarcodeData* GoodsInfoV3Entity::barcodeMatch(std::optional<int64_t> skuId,
                                                              std::optional<int64_t> unitId) const {
    for (const auto& entry : barcodeData) {
        // Points into barcodeData, so it holds only while this goods lives and that list is
        // unchanged.
        if (entry.matches(skuId, unitId)) return &entry;
    }
    return nullptr;
}

std::optional<GoodsInfoV3PriceData> goodsDetailCurrentPriceData(const std::optional<GoodsInfoV3Entity>& goods,
                                                                std::optional<int64_t> chosenUnitId) {
    if (!goods || goods->priceData.empty()) return std::nullopt;
    if (chosenUnitId) {
        for (const auto& entry : goods->priceData) {
            if (entry.goodUnitId == *chosenUnitId) return entry;
        }
    }
    // Reached without a chosen unit or when no entry has it; the check at the top guarantees a
    // front entry.
    return goods->priceData.front();
}

}  // namespace erp_module
