/*
 * Reads a goods-receipt document and derives from each of its lines the values that a receiving
 * row shows. The accessors work only on the line's own optional fields and fall back when one is
 * absent: "--" for texts, 0 for ids and quantities, 1 for a conversion count. unitId() settles the
 * row's unit, and unitOf() looks that id up for both unitName() and unitConversion(), so the two
 * describe the same entry. Nothing is cached, so a changed field shows in the next call.
 */
#include "data_module/src/entity/receipt_info_entity.h"

#include "data_module/generated/json/json_entity_codec.h"
#include "data_module/src/entity/amount_field.h"

namespace data_module {

using core_module::QuantityElement;

PAVU_DEFINE_ENTITY(ReceiptInfoFormLogistic)
PAVU_DEFINE_ENTITY(ReceiptInfoFormField)
PAVU_DEFINE_ENTITY(ReceiptInfoFormUserData)
PAVU_DEFINE_ENTITY(ReceiptInfoForm)
PAVU_DEFINE_ENTITY(ReceiptInfoInfoStr)
PAVU_DEFINE_ENTITY(ReceiptInfoInfo)
PAVU_DEFINE_ENTITY(ReceiptInfoEntity)

namespace {

constexpr detail::AmountField<ReceiptInfoForm> kReceiptFormAmounts[] = {{"cost", &ReceiptInfoForm::cost}};
constexpr detail::AmountField<ReceiptInfoInfo> kReceiptLineAmounts[] = {{"cost", &ReceiptInfoInfo::cost}};

const std::string kNone = "--";

// An empty text counts as absent here, whereas goodsName() and unitName() return an empty name as
// it is.
std::string shown(const Opt<std::string>& text) {
    return text && !text->empty() ? *text : kNone;
}

}  // namespace

PAVU_DEFINE_AMOUNT_HOOKS(ReceiptInfoForm, kReceiptFormAmounts)

PAVU_DEFINE_AMOUNT_HOOKS(ReceiptInfoInfo, kReceiptLineAmounts)

void ReceiptInfoEntity::afterRead(ReceiptInfoEntity&, const json::Json& map) {
    // Checks the raw map because the field itself accepts any kind of value. A missing or null
    // cost passes, as does []; a cost of 5 or {} throws.
    auto it = map.find("cost");
    if (it != map.end() && !it->is_null() && !it->is_array())
        throw json::JsonTypeError("type '" + json::kindName(*it) +
                                  "' is not a subtype of type 'List<dynamic>'");
}

std::string ReceiptInfoInfo::goodsName() const {
    return goodsData && goodsData->name ? *goodsData->name : kNone;
}

bool ReceiptInfoInfo::isSerialGoods() const {
    return goodsData && goodsData->serialGoodStatus.value_or(false);
}

int64_t ReceiptInfoInfo::unitId() const {
    const bool perLine = goodsData && goodsData->unitType == 1;
    // With goods unit 3 and line unit 7, unitType 1 gives 7 and any other type gives 3. A per-line
    // row without its own unit gives 0, not the goods' unit.
    const Opt<int64_t> chosen = perLine ? multiUnitInfoId : goodsData ? goodsData->goodUnitId : std::nullopt;
    return chosen.value_or(0);
}

bool ReceiptInfoInfo::isGoodsUnit() const {
    if (!goodsData || goodsData->unitType != 1) return true;
    // Compares the optionals themselves: two absent ids count as equal, one absent id does not
    // match a present one.
    return multiUnitInfoId == goodsData->goodUnitId;
}

namespace {
const ReceiptInfoInfoGoodsDataMultiUnitData* unitOf(const ReceiptInfoInfo& line) {
    if (!line.goodsData || !line.goodsData->multiUnitData) return nullptr;
    const int64_t unit = line.unitId();
    for (const auto& entry : *line.goodsData->multiUnitData) {
        // Points into the line's own list, so it holds only while that line and its list stay
        // unchanged.
        if (entry.goodUnitId == unit) return &entry;
    }
    return nullptr;
}
}  // namespace

std::string ReceiptInfoInfo::unitName() const {
    const auto* unit = unitOf(*this);
    return unit && unit->name ? *unit->name : kNone;
}

int64_t ReceiptInfoInfo::unitConversion() const {
    const auto* unit = unitOf(*this);
    return unit && unit->nums ? *unit->nums : 1;
}

std::string ReceiptInfoInfo::specificationText() const {
    if (!goodsData || !goodsData->skuData) return kNone;
    const int64_t sku = goodSpecificsInfoId.value_or(0);
    for (const auto& entry : *goodsData->skuData) {
        // The first match ends the search, even when its text is empty and shows as "--".
        if (entry.skuId == sku) return shown(entry.attributeValue);
    }
    return kNone;
}

std::string ReceiptInfoInfo::specificationCode() const {
    return specData && specData->skuCode ? *specData->skuCode : kNone;
}

QuantityElement ReceiptInfoInfo::requestedQuantity() const {
    return nums.value_or(QuantityElement{});
}
QuantityElement ReceiptInfoInfo::shippedQuantity() const {
    return outWarehouseNums.value_or(QuantityElement{});
}
QuantityElement ReceiptInfoInfo::receivedQuantity() const {
    return receiptNums.value_or(QuantityElement{});
}

QuantityElement ReceiptInfoInfo::startingReceivedQuantity(bool orderInTransit) const {
    // In transit with 2.5 shipped and none received, a row starts at 2.5; serial goods start at 0.
    return orderInTransit && !isSerialGoods() ? shippedQuantity() : receivedQuantity();
}

}  // namespace data_module
