// What the goods detail reads from the V3 goods: stock, price ranges, specifications, units and
// barcodes.

#include "core_base/src/helper/decimal.h"
#include "core_base/src/helper/money_formatter.h"
#include "data_module/src/domain/value_object/lenient_json.h"
#include "data_module/src/helper/number_text.h"
#include "erp_module/src/entity/goods_info_v3_entity.h"
#include "erp_module/src/entity/goods_info_v3_readers.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>

namespace erp_module {

namespace {

// The decimal goes to the formatter as text, not as a double, so no binary rounding enters the
// price. Turning digitsFlag off leaves out the padding.
std::string goodsV3Money(const core_module::Decimal& value) {
    core_module::MoneyFormatOptions options;
    options.digitsFlag = false;
    return core_module::MoneyFormatter::format(std::string_view(core_module::decimalText(value)), options)
        .toStdString();
}

// Sign, digits with an optional fraction, an optional exponent; white space around it.
std::optional<core_module::Decimal> goodsV3DecimalOf(std::string_view text) {
    // The text is checked by hand before it is parsed, because the parser used at the end answers
    // bad text with zero, which would pass for a real price.
    text = data_module::lenient::trimmed(text);
    std::size_t i = 0;
    // Moves the shared position i past a run of digits and returns how many there were, so each
    // caller can decide whether none is allowed.
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t mantissaDigits = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissaDigits += digits();
    }
    // Digits on either side of the point are enough: "5." and ".5" pass, while ".", "-" and a
    // blank text do not.
    if (mantissaDigits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        // An exponent mark needs digits after it: "1e3" passes, "1e" and "1e+" do not.
        if (digits() == 0) return std::nullopt;
    }
    // Anything left over rejects the text, so "12.5x" is no price and is not read as 12.5.
    if (i != text.size()) return std::nullopt;
    return core_module::parseDecimalOrZero(text);
}

// Collects one price per entry of the unit, chosen by pick, and leaves the filtering of blank ones
// to priceRangeText.
template <class Pick>
std::string goodsV3PriceRange(const GoodsInfoV3Entity& goods, std::optional<int64_t> unitId, Pick pick) {
    std::vector<std::string> texts;
    for (const auto& entry : goods.priceDataForUnit(unitId)) texts.push_back(pick(entry));
    return priceRangeText(texts);
}

}  // namespace

std::string priceRangeText(const std::vector<std::string>& texts) {
    // Both are set by the first readable price, so testing low alone tells later whether there was
    // one.
    std::optional<core_module::Decimal> low, high;
    for (const auto& text : texts) {
        const auto value = goodsV3DecimalOf(text);
        if (!value) continue;  // blank or unreadable: a price that is not there, never a 0
        // The comparison is by number: for "10", "" and "9.9" low ends as 9.9 and high as 10,
        // where comparing texts would put "10" first.
        if (!low || core_module::compare(*value, *low) < 0) low = value;
        if (!high || core_module::compare(*value, *high) > 0) high = value;
    }
    if (!low) return goodsV3Money(core_module::Decimal{});
    // Equal numbers written differently, such as "5" and "5.00", compare as equal and give a
    // single price.
    if (core_module::compare(*low, *high) == 0) return goodsV3Money(*low);
    return goodsV3Money(*low) + "-" + goodsV3Money(*high);
}

std::optional<std::string> GoodsInfoV3PriceData::levelPriceText(int64_t levelId) const {
    for (const auto& level : levePriceData) {
        // Returns at the first match, so a later entry with the same grade id has no effect.
        if (level.id == levelId) return data_module::numberText(level.price);
    }
    return std::nullopt;
}

bool GoodsInfoV3BarcodeData::matches(std::optional<int64_t> wantedSkuId,
                                     std::optional<int64_t> wantedUnitId) const {
    // Each given id must agree; with both absent the first barcode of the list matches.
    return (!wantedSkuId || *wantedSkuId == skuId) && (!wantedUnitId || *wantedUnitId == goodUnitId);
}

QuantityElement GoodsInfoV3Entity::totalStockQuantity() const {
    // Starting from zero makes goods without stock entries total 0.
    QuantityElement total = QuantityElement::from(0);
    for (const auto& entry : stockData) total = total + entry.stock;
    return total;
}

int64_t GoodsInfoV3Entity::warehouseCount() const {
    // A warehouse has one entry per SKU, so ids are gathered in a set: three SKUs in two
    // warehouses count as 2.
    std::set<int64_t> warehouses;
    for (const auto& entry : stockData) warehouses.insert(entry.warehouseId);
    return static_cast<int64_t>(warehouses.size());
}

// The price texts and ranges build on this choice of entries, so its fallback reaches all of them:
// a unit without entries shows the range over every unit.
std::vector<GoodsInfoV3PriceData> GoodsInfoV3Entity::priceDataForUnit(std::optional<int64_t> unitId) const {
    if (!unitId) return priceData;
    std::vector<GoodsInfoV3PriceData> ofUnit;
    for (const auto& entry : priceData) {
        if (entry.goodUnitId == *unitId) ofUnit.push_back(entry);
    }
    // Empty only when priceData itself is empty.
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
        // Entries without this grade are skipped, not counted as 0, which would pull the low end
        // of the range down.
        if (auto text = entry.levelPriceText(levelId)) texts.push_back(std::move(*text));
    }
    return priceRangeText(texts);
}

std::vector<std::string> GoodsInfoV3Entity::attributeValues() const {
    std::vector<std::string> values;
    for (const auto& sku : skuData) {
        if (sku.attributeValue.empty()) continue;
        // A linear search instead of a set keeps the values in the order the SKUs first name them.
        if (std::find(values.begin(), values.end(), sku.attributeValue) == values.end())
            values.push_back(sku.attributeValue);
    }
    return values;
}

std::string GoodsInfoV3Entity::attributeGroupNames() const {
    std::string joined;
    if (skuData.empty()) return joined;
    // Only the first SKU is asked, so its attribute order decides the order of the names; unnamed
    // groups leave no stray slash.
    for (const auto& attribute : skuData.front().attributeList) {
        if (attribute.attributeGroupName.empty()) continue;
        if (!joined.empty()) joined += "/";
        joined += attribute.attributeGroupName;
    }
    return joined;
}

std::string GoodsInfoV3Entity::unitConversionEntry(const GoodsInfoV3UnitData& unit) const {
    // A unit "Box" with nums 12 and the base unit "Pcs" gives "1Box=12Pcs".
    return "1" + unit.name + "=" + numToText(unit.nums) + form.goodUnitName;
}

const GoodsInfoV3BarcodeData* GoodsInfoV3Entity::barcodeMatch(std::optional<int64_t> skuId,
                                                              std::optional<int64_t> unitId) const {
    for (const auto& entry : barcodeData) {
        // The pointer refers into barcodeData, so it must not be used after that vector changes or
        // the goods object is gone.
        if (entry.matches(skuId, unitId)) return &entry;
    }
    return nullptr;
}

bool GoodsInfoV3Entity::hasSkuAttributes() const {
    return form.attributeType != 0 &&
           std::any_of(skuData.begin(), skuData.end(),
                       [](const GoodsInfoV3SkuData& sku) { return sku.hasAttributeValue(); });
}

std::vector<GoodsInfoV3UnitData> GoodsInfoV3Entity::unitOptions() const {
    std::vector<GoodsInfoV3UnitData> units;
    // Adds the unit, or with replace overwrites the one of the same id in place, which keeps its
    // position. The search is by id alone, so names may repeat.
    const auto put = [&units](GoodsInfoV3UnitData unit, bool replace) {
        const auto same = std::find_if(units.begin(), units.end(), [&](const GoodsInfoV3UnitData& u) {
            return u.goodUnitId == unit.goodUnitId;
        });
        if (same == units.end())
            units.push_back(std::move(unit));
        else if (replace)
            *same = std::move(unit);
    };
    // The base unit counts as one of itself and goes first; an id of 0 means no unit and is left
    // out throughout.
    if (form.goodUnitId != 0) put({int64_t{1}, form.goodUnitName, form.goodUnitId}, true);
    for (const auto& unit : form.multiUnitData)
        if (unit.goodUnitId != 0) put(unit, true);
    for (const auto& price : priceData) {
        if (price.goodUnitId == 0) continue;
        // Price rows carry no conversion number, so 1 is filled in. They must not replace: a Box
        // known above as 12 would otherwise become 1.
        put({int64_t{1}, price.goodUnitName.empty() ? form.goodUnitName : price.goodUnitName,
             price.goodUnitId},
            false);
    }
    return units;
}

std::string GoodsInfoV3Entity::unitConversionText() const {
    const auto units = unitOptions();
    // Two or more units have different ids, so at least one is not the base unit and the brackets
    // below are never empty.
    if (units.size() <= 1) return {};
    std::string entries;
    for (const auto& unit : units) {
        // The base unit would only say that it equals itself.
        if (unit.goodUnitId == form.goodUnitId) continue;
        if (!entries.empty()) entries += ", ";
        entries += unitConversionEntry(unit);
    }
    return "(" + entries + ")";
}

GoodsSpecificationSummary GoodsInfoV3Entity::specificationSummary() const {
    // The count is of distinct non-empty values over all SKUs, while the names come from the first
    // SKU.
    return {attributeGroupNames(), static_cast<int64_t>(attributeValues().size())};
}

std::optional<GoodsInfoV3PriceData> goodsDetailCurrentPriceData(const GoodsInfoV3Entity& goods,
                                                                std::optional<int64_t> chosenUnitId) {
    if (goods.priceData.empty()) return std::nullopt;
    if (chosenUnitId) {
        for (const auto& entry : goods.priceData) {
            if (entry.goodUnitId == *chosenUnitId) return entry;
        }
    }
    // Reached without a chosen unit or when no entry has it; the early return above guarantees
    // that front() exists.
    return goods.priceData.front();
}

std::optional<GoodsInfoV3PriceData> goodsDetailCurrentPriceData(const std::optional<GoodsInfoV3Entity>& goods,
                                                                std::optional<int64_t> chosenUnitId) {
    // Goods that are not there give no price entry, the same answer as goods without price rows.
    if (!goods) return std::nullopt;
    return goodsDetailCurrentPriceData(*goods, chosenUnitId);
}

}  // namespace erp_module
