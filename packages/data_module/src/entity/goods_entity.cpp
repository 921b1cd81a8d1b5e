/*
 * Expands the entity macros for the goods records and adds the reading and writing rules that
 * plain fields cannot express. The afterRead hooks take the raw map to check prices, fill members
 * that are not declared as fields and reject unreadable goods data. The afterWrite and
 * afterWriteText hooks put those members back, one into a JSON map and one into a text stream.
 * GoodsEntity then derives its lowest price and, from that, its points.
 */
#include "data_module/src/entity/goods_entity.h"

#include "data_module/generated/json/json_entity_codec.h"
#include "data_module/src/entity/amount_field.h"
#include "data_module/src/helper/number_text.h"

#include <cmath>

namespace data_module {

PAVU_DEFINE_ENTITY(GoodsSpuDataMultiUnitData)
PAVU_DEFINE_ENTITY(GoodsSpuDataAttributeElement)
PAVU_DEFINE_ENTITY(GoodsSpuDataAttributeData)
PAVU_DEFINE_ENTITY(GoodsSpuData)
PAVU_DEFINE_ENTITY(GoodsSkuAttribute)
PAVU_DEFINE_ENTITY(GoodsSkuData)
PAVU_DEFINE_ENTITY(GoodsEntity)
PAVU_DEFINE_ENTITY(OfflineGoodsEntity)

namespace {

// Treats a missing key and an explicit null alike; the pointer refers into the map and is valid
// only while that entry lives.
const json::Json* goodsPresentValue(const json::Json& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() || it->is_null() ? nullptr : &*it;
}

// A JSON number truncated toward zero; a numeric text is not taken. A real number beyond the
// 64-bit range (or not finite) gives nothing rather than an undefined cast.
Opt<int64_t> goodsWholeNumberOnly(const json::Json* value) {
    if (!value || !value->is_number()) return std::nullopt;
    // Unsigned values are tested first because is_number_integer is true for them too, and one
    // above INT64_MAX would not fit the signed result.
    if (value->is_number_unsigned()) {
        const auto u = value->get<uint64_t>();
        if (u > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    if (value->is_number_integer()) return value->get<int64_t>();
    // 12.9 becomes 12 and -12.9 becomes -12. As a double the upper literal rounds to 2^63, hence
    // >=; -2^63 is exact and fits, hence < below.
    const double cut = std::trunc(value->get<double>());
    if (!std::isfinite(cut) || cut >= 9223372036854775807.0 || cut < -9223372036854775808.0)
        return std::nullopt;
    return static_cast<int64_t>(cut);
}

}  // namespace

// The four tax members are not PAVU_FIELDs, so they are taken from the map here. Each is assigned
// in every case, so an absent or unsuitable value clears it.
void GoodsSpuData::afterRead(GoodsSpuData& spu, const json::Json& map) {
    spu.retailPrice = detail::checkedPriceText(spu.retailPrice, "GoodsSpuData.retailPrice");
    spu.taxContractVersion = goodsWholeNumberOnly(goodsPresentValue(map, "taxContractVersion"));
    const json::Json* type = goodsPresentValue(map, "saleTaxSelectionType");
    spu.saleTaxSelectionType = type ? Opt<std::string>(json::textForm(*type)) : std::nullopt;
    spu.saleTaxGroupId = goodsWholeNumberOnly(goodsPresentValue(map, "saleTaxGroupId"));
    const json::Json* selection = goodsPresentValue(map, "taxSelection");
    spu.taxSelection = selection && selection->is_object()
                           ? Opt<TaxSelection>(TaxSelection::fromJson(*selection))
                           : std::nullopt;
}

void GoodsSpuData::afterWrite(json::Json& map) const {
    if (taxContractVersion) map["taxContractVersion"] = *taxContractVersion;
    if (saleTaxSelectionType) map["saleTaxSelectionType"] = *saleTaxSelectionType;
    if (saleTaxGroupId) map["saleTaxGroupId"] = *saleTaxGroupId;
    if (taxSelection) map["taxSelection"] = taxSelection->toJson();
}

// The same keys for the text walk (the stored "meta" of a goods row is written that way).
void GoodsSpuData::afterWriteText(zq_json_kit::JsonTextWriter& out) const {
    // Keys, order and conditions match afterWrite; change both together, or the two written forms
    // of the same goods will differ.
    if (taxContractVersion) {
        out.ownKey("taxContractVersion");
        out.integer(*taxContractVersion);
    }
    if (saleTaxSelectionType) {
        out.ownKey("saleTaxSelectionType");
        out.text(*saleTaxSelectionType);
    }
    if (saleTaxGroupId) {
        out.ownKey("saleTaxGroupId");
        out.integer(*saleTaxGroupId);
    }
    if (taxSelection) {
        out.ownKey("taxSelection");
        out.value(taxSelection->toJson());
    }
}

void GoodsSkuData::afterRead(GoodsSkuData& sku, const json::Json& map) {
    sku.retailPrice = detail::checkedPriceText(sku.retailPrice, "GoodsSkuData.retailPrice");
    const json::Json* method = goodsPresentValue(map, "productionMethod");
    // A number or object is dropped here, unlike saleTaxSelectionType above, which turns any
    // non-null value into text.
    sku.productionMethod =
        method && method->is_string() ? Opt<std::string>(method->get<std::string>()) : std::nullopt;
}

// The key is written even without a value, as null, whereas the optional tax keys of GoodsSpuData
// are left out.
void GoodsSkuData::afterWrite(json::Json& map) const {
    if (productionMethod)
        map["productionMethod"] = *productionMethod;
    else
        map["productionMethod"] = nullptr;
}

void GoodsSkuData::afterWriteText(zq_json_kit::JsonTextWriter& out) const {
    out.ownKey("productionMethod");
    if (productionMethod)
        out.text(*productionMethod);
    else
        out.null();
}

void GoodsEntity::afterRead(GoodsEntity& goods, const json::Json& map) {
    // An empty spuData beside a non-null source value means the conversion failed; a missing or
    // null key passes and leaves the item without goods data.
    if (!goods.spuData && goodsPresentValue(map, "spuData"))
        throw json::JsonTypeError("type 'Null' is not a subtype of type 'GoodsSpuData' in type cast");
}

bool GoodsEntity::isBaseUnitSku(const GoodsSkuData& sku) const {
    // Without goods data the base unit is none, so only SKUs that have no unit themselves count as
    // base-unit ones.
    const Opt<int64_t> baseUnit = spuData ? spuData->goodUnitId : std::nullopt;
    return sku.goodUnitId == baseUnit;
}

std::string GoodsEntity::minRetailPrice() const {
    Opt<double> lowest;
    if (skuData) {
        for (const auto& sku : *skuData) {
            if (!isBaseUnitSku(sku)) continue;
            // A missing or unparsable price counts as 0. With base-unit SKUs at 10 and 9.5 and
            // another unit at 3, the 3 is skipped and 9.5 is the lowest.
            const double price = parseNumberText(sku.retailPrice.value_or("0")).value_or(0.0);
            // NaN wins, as the smaller of two numbers does when one of them is not a number
            if (!lowest || std::isnan(price) || (!std::isnan(*lowest) && price < *lowest)) lowest = price;
        }
    }
    if (lowest) return numberText(*lowest);
    return spuData && spuData->retailPrice ? *spuData->retailPrice : std::string("0");
}

int64_t GoodsEntity::redeemPoints() const {
    // Starts from the same price text as minRetailPrice, including its fallback to the goods' own
    // price, so a change there also changes the points.
    return RedeemConfigEntity::pointsFor(minRetailPrice(), spuData ? spuData->redeemConfig : std::nullopt);
}

}  // namespace data_module
