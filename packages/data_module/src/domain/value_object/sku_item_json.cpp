/*
 * Writes a cart line to JSON, reads one back, and derives a changed line from an existing one.
 * toJson() and fromJson() meet only in their key names, so a key renamed in one must be renamed in
 * the other, and lines already stored would lose that value. The round trip is not exact: a
 * promoted line comes back without its promotion and sells at its origin price through
 * changedPrice. copyWith() is where serials and a promotion adjust the fields that depend on them.
 */
#include "core_base/src/helper/uuid_text.h"
#include "data_module/src/domain/value_object/json_value_parser.h"
#include "data_module/src/domain/value_object/lenient_json.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "zq_json_kit/src/json_or_null.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace data_module {

namespace {

using Json = nlohmann::ordered_json;

// Null stays null; any other value becomes its text.
std::optional<std::string> skuOptionalText(const Json& value) {
    // Null has to stay nullopt: a changedPrice that holds anything overrides the other prices of
    // the line.
    if (value.is_null()) return std::nullopt;
    return JsonValueParser::textForm(value);
}

// Absent or null gives none; anything else is read as an integer with fallback 0.
std::optional<int64_t> skuOptionalInt(const Json& value) {
    if (value.is_null()) return std::nullopt;
    // Unreadable text gives a present 0 here, not an absent value.
    return JsonValueParser::parseInt(value, 0);
}

// Only a number counts: its integer part; numeric text gives none.
std::optional<int64_t> skuNumberOnly(const Json& value) {
    // Stricter than skuOptionalInt(): the text "1" gives none, so a tax contract version stored as
    // text does not count as version 1.
    if (value.is_number_unsigned() || value.is_number_integer()) return JsonValueParser::parseInt(value, 0);
    // Infinity and NaN have no integer part and fall through to none.
    if (value.is_number_float() && std::isfinite(value.get<double>()))
        return JsonValueParser::parseInt(value, 0);
    return std::nullopt;
}

// An object that TaxTypeEntity refuses with an exception costs the line only its tax type; the
// other fields are still read.
std::optional<TaxTypeEntity> skuTaxType(const Json& value) {
    if (!value.is_object()) return std::nullopt;
    try {
        return TaxTypeEntity::fromJson(value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

Json SkuItem::toJson() const {
    // An ordered_json keeps the order of insertion, so the order of these statements is the key
    // order of the stored text.
    Json map = Json::object();
    map["uuid"] = uuid;
    map["goodsId"] = goodsId;
    map["skuId"] = skuId;
    map["unitId"] = unitId;
    map["baseUnitId"] = baseUnitId;
    map["unitConvertValue"] = unitConvertValue;
    map["unitName"] = unitName;
    map["id"] = id;
    map["name"] = name;
    map["originPrice"] = originPrice;
    map["maxOriginPrice"] = maxOriginPrice;
    // With a price drop from 10 to 8 this stores "10", not the active price. The promotion itself
    // is not stored, so the line read back no longer sells at the reduced price.
    map["changedPrice"] = promotion ? Json(originPrice) : zq_json_kit::jsonOrNull(changedPrice);
    map["imageURL"] = imageURL;
    map["quantity"] = quantity.toJson();
    map["isSingleSku"] = isSingleSku;
    map["isMulUnit"] = isMulUnit;
    map["isMulSpecification"] = isMulSpecification;
    map["isSerial"] = isSerial;
    map["specificationAttribute"] = specificationAttribute;
    map["serials"] = serials;
    map["saleTaxRate"] = zq_json_kit::jsonOrNull(saleTaxRate);
    // An absent value is written as null and its key is kept, so the set of keys is the same for
    // every line.
    map["saleTaxType"] = saleTaxType ? saleTaxType->toJson() : Json(nullptr);
    map["taxContractVersion"] = zq_json_kit::jsonOrNull(taxContractVersion);
    map["saleTaxSelectionType"] = zq_json_kit::jsonOrNull(saleTaxSelectionType);
    map["saleTaxGroupId"] = zq_json_kit::jsonOrNull(saleTaxGroupId);
    map["taxSelection"] = taxSelection ? taxSelection->toJson() : Json(nullptr);
    map["stock"] = stock ? Json(stock->toJson()) : Json(nullptr);
    map["isSubBundle"] = isSubBundle;
    map["isSubAddOn"] = isSubAddOn;
    map["isBundle"] = isBundle;
    map["isAddOn"] = isAddOn;
    map["isGiftPurchase"] = isGiftPurchase;
    map["isPriceDrop"] = isPriceDrop;
    map["isPresale"] = isPresale;
    map["priceDropRate"] = priceDropRate;
    map["pointRedeemEnabled"] = pointRedeemEnabled;
    map["pointDeductPoints"] = zq_json_kit::jsonOrNull(pointDeductPoints);
    map["pointDeductAmount"] = zq_json_kit::jsonOrNull(pointDeductAmount);
    map["pointDeductRuleId"] = zq_json_kit::jsonOrNull(pointDeductRuleId);
    map["couponAmount"] = zq_json_kit::jsonOrNull(couponAmount);
    map["couponId"] = zq_json_kit::jsonOrNull(couponId);
    map["orderType"] = orderType;
    map["productionMethod"] = zq_json_kit::jsonOrNull(productionMethod);
    return map;
}

SkuItem SkuItem::fromJson(const Json& map) {
    using P = JsonValueParser;
    // A missing key, or a map that is no object, reads as null, so each reader below needs to deal
    // with null only. The references point into map and are used at once.
    const auto at = [&](const char* key) -> const Json& { return lenient::member(map, key); };
    SkuItem line;
    // A line stored without a uuid gets a new one at each reading, so two readings of the same
    // text give lines that compare unequal. The new text is made even when the stored one is used.
    line.uuid = P::parseString(at("uuid"), core_module::newUuidText());
    line.goodsId = P::parseInt(at("goodsId"), 0);
    line.skuId = P::parseInt(at("skuId"), 0);
    line.unitId = P::parseInt(at("unitId"), 0);
    line.baseUnitId = P::parseInt(at("baseUnitId"), 0);
    line.unitConvertValue = P::parseInt(at("unitConvertValue"), 0);
    line.unitName = P::parseString(at("unitName"), "");
    line.id = P::parseInt(at("id"), 0);
    line.name = P::parseString(at("name"), "");
    line.originPrice = P::parseString(at("originPrice"), "0");
    // Has to follow originPrice, which serves as its fallback: an origin price of "12.5" and no
    // maximum give a maximum of "12.5".
    line.maxOriginPrice = P::parseString(at("maxOriginPrice"), line.originPrice);
    // For a line stored with a promotion this is its origin price. It cannot be told apart from a
    // price the cashier set.
    line.changedPrice = skuOptionalText(at("changedPrice"));
    line.imageURL = P::parseString(at("imageURL"), "");
    line.quantity = core_module::QuantityElement::from(at("quantity"));
    line.isSingleSku = P::parseBool(at("isSingleSku"));
    line.isMulUnit = P::parseBool(at("isMulUnit"));
    line.isMulSpecification = P::parseBool(at("isMulSpecification"));
    line.isSerial = P::parseBool(at("isSerial"));
    line.specificationAttribute = P::parseString(at("specificationAttribute"), "");
    line.serials = P::parseStringList(at("serials"));
    line.saleTaxRate = skuOptionalText(at("saleTaxRate"));
    line.saleTaxType = skuTaxType(at("saleTaxType"));
    // Read as a number only, as is saleTaxGroupId below. If the version is text while other
    // contract fields are present, hasCompleteTaxSelection() answers false.
    line.taxContractVersion = skuNumberOnly(at("taxContractVersion"));
    line.saleTaxSelectionType = skuOptionalText(at("saleTaxSelectionType"));
    line.saleTaxGroupId = skuNumberOnly(at("saleTaxGroupId"));
    // Null or any other kind leaves the selection absent instead of building an empty one, which
    // hasTaxContractField() would count as a contract.
    if (at("taxSelection").is_object()) line.taxSelection = TaxSelection::fromJson(at("taxSelection"));
    // Stock stays absent when it is null or missing, while quantity above is always built, even
    // from null.
    if (!at("stock").is_null()) line.stock = core_module::QuantityElement::from(at("stock"));
    line.isSubBundle = P::parseBool(at("isSubBundle"));
    line.isSubAddOn = P::parseBool(at("isSubAddOn"));
    line.isBundle = P::parseBool(at("isBundle"));
    line.isAddOn = P::parseBool(at("isAddOn"));
    line.isGiftPurchase = P::parseBool(at("isGiftPurchase"));
    line.isPriceDrop = P::parseBool(at("isPriceDrop"));
    line.isPresale = P::parseBool(at("isPresale"));
    line.priceDropRate = P::parseInt(at("priceDropRate"), 0);
    line.pointRedeemEnabled = P::parseInt(at("pointRedeemEnabled"), 0);
    line.pointDeductPoints = skuOptionalInt(at("pointDeductPoints"));
    line.pointDeductAmount = skuOptionalText(at("pointDeductAmount"));
    line.pointDeductRuleId = skuOptionalInt(at("pointDeductRuleId"));
    line.couponAmount = skuOptionalText(at("couponAmount"));
    line.couponId = skuOptionalInt(at("couponId"));
    // A missing key makes an ordinary sale line, the same default as the member has.
    line.orderType = P::parseInt(at("orderType"), 1);
    // The kind is tested first because get<std::string>() throws for a value that is not a string.
    // A number is dropped here, not turned into text as skuOptionalText() would do.
    if (at("productionMethod").is_string()) line.productionMethod = at("productionMethod").get<std::string>();
    return line;
}

// Works in three steps whose order matters: the plain overrides, then the serial count, then the
// promotion. A later step overwrites an earlier one, so with a promotion the originPrice override
// has no effect. The line itself is left as it was.
SkuItem SkuItem::copyWith(const SkuItemOverrides& o) const {
    SkuItem line = *this;
    if (o.uuid) line.uuid = *o.uuid;
    if (o.isPresale) line.isPresale = *o.isPresale;
    if (o.isTriggerPresale) line.isTriggerPresale = *o.isTriggerPresale;
    if (o.maxOriginPrice) line.maxOriginPrice = *o.maxOriginPrice;
    if (o.orderType) line.orderType = *o.orderType;
    if (o.originPrice) line.originPrice = *o.originPrice;
    if (o.changedPrice) line.changedPrice = *o.changedPrice;
    if (o.pointDeductAmount) line.pointDeductAmount = *o.pointDeductAmount;
    if (o.pointDeductPoints) line.pointDeductPoints = *o.pointDeductPoints;
    if (o.pointDeductRuleId) line.pointDeductRuleId = *o.pointDeductRuleId;
    if (o.pointRedeemEnabled) line.pointRedeemEnabled = *o.pointRedeemEnabled;
    if (o.serials) line.serials = *o.serials;
    if (o.stock) line.stock = *o.stock;
    // Comes before the serial rule, which replaces it: a serial line with three serials and a
    // given quantity of 5 ends up with 3. The rule reads serials and isTriggerPresale after their
    // overrides, so both must be set by then.
    if (o.quantity) line.quantity = *o.quantity;
    // A serial line is as many units as it has serials, unless it only triggers a pre-sale.
    if (line.isSerial && !line.isTriggerPresale)
        line.quantity = core_module::QuantityElement::from(static_cast<int64_t>(line.serials.size()));

    // A null pointer means no override: the line keeps the promotion it has, and none of the
    // fields below are touched.
    if (const auto& promotion = o.promotion) {
        // Shares the given object and does not copy it. The line's equality compares this pointer,
        // so two lines holding separate promotions with the same contents are unequal.
        line.promotion = promotion;
        line.id = promotion->storeSkuId;
        line.skuId = promotion->skuId;
        line.unitId = promotion->unitId;
        line.specificationAttribute = promotion->attributeValue;
        // The price from when the promotion was chosen becomes the origin, so a price drop is
        // measured against it: retail 10 and active price 8 give a unit discount of 2.
        line.originPrice = promotion->retailPrice;
        switch (promotion->kind()) {
            case PromotionKind::priceDrop: {
                const auto& drop = static_cast<const PromotionPriceDrop&>(*promotion);
                // Stored as the changed price, which effectivePrice() and linePriceText() look at
                // first. A later copyWith() with only a changedPrice therefore reprices the line
                // while the promotion stays on it.
                line.changedPrice = drop.activePrice;
                line.priceDropRate = drop.discountRate;
                break;
            }
            case PromotionKind::gift:
            case PromotionKind::addOn:
                // The main unit keeps its full retail price. The add price is left out on purpose
                // of the sum: lineAmountAt() adds it once per line, and in here it would be
                // multiplied by the quantity.
                line.changedPrice = promotion->retailPrice;
                break;
            case PromotionKind::bundle:
                // Already covers the main unit with its items, so the line amount is this price
                // times the quantity with nothing added.
                line.changedPrice = static_cast<const PromotionBundle&>(*promotion).bundledPrice;
                break;
            case PromotionKind::presale:
                break;  // the override, else the line's own
        }
    }
    return line;
}

}  // namespace data_module
