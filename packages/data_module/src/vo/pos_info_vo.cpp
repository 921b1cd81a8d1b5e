/*
 * Reads a goods line from a JSON map and writes it as a tree or as text. readPosInfoVo does the
 * reading and may throw; a larger reader can call it directly and let the exception pass, while
 * PosInfoVo::fromJson turns it into a failed result. Both output forms run writePosInfo, which
 * holds the key list and its order. Reader and writer are separate lists, so a new field must be
 * added to both to survive being stored and read again.
 */
#include "data_module/src/vo/pos_info_vo.h"

#include "data_module/src/vo/vo_catch.h"
#include "data_module/src/vo/vo_read_rules.h"
#include "data_module/src/vo/vo_write_rules.h"

namespace data_module {

namespace {
// The most keys writePosInfo can write: 49 that are written for any line, six for the tax
// selection and one for preparedQuantity. A key added there belongs in this count too.
constexpr std::size_t kPosInfoKeys = 56;
}  // namespace

namespace vo_rules {

namespace {

// Elements that are no map are left out, not a reason to drop the line.
std::optional<TaxComponentAmount> posInfoTaxComponent(const Json& element) {
    // None marks the element for removal; the list reader still gets one result per element, and
    // posInfoTaxComponents drops the marked ones afterwards.
    if (!element.is_object()) return std::nullopt;
    return TaxComponentAmount::fromJson(element);
}

// Reads in two passes: first a list of optionals, then the ones with a value moved into a plain
// list in their old order. A list of a map, the number 5 and another map loses the 5 and keeps the
// rest.
std::optional<std::vector<TaxComponentAmount>> posInfoTaxComponents(VoMap& m) {
    auto read = m.listIfList("taxComponents", posInfoTaxComponent);
    // No list stays none, while a list whose elements were all dropped becomes an empty list. The
    // two are kept apart because the field is optional.
    if (!read) return std::nullopt;
    std::vector<TaxComponentAmount> components;
    components.reserve(read->size());
    for (auto& component : *read) {
        if (component) components.push_back(std::move(*component));
    }
    return components;
}

}  // namespace

PosInfoVo readPosInfoVo(const Json& map) {
    VoMap m(map);
    // Designated initialisers must follow the order in which the struct declares its fields, which
    // is not the order of the written keys. A field left out here keeps its default, as relation
    // and the in-memory fields do. The accessor is chosen per field: couponAmount goes through
    // asText but discountAmount through textIfText, so swapping one for another can change which
    // stored values are accepted.
    return {
        .id = m.integerIfInteger("id"),
        .saleOrderId = m.integerIfInteger("saleOrderId"),
        .goodsId = m.integerIfInteger("goodsId"),
        .goodSpecificsInfoId = m.integerIfInteger("goodSpecificsInfoId"),
        .multiUnitInfoId = m.integerIfInteger("multiUnitInfoId"),
        .multiUnitName = m.textIfText("multiUnitName"),
        .baseUnitId = m.integerIfInteger("baseUnitId"),
        .unitConvertValue = m.integerIfInteger("unitConvertValue"),
        .warehouseId = m.integerIfInteger("warehouseId"),
        .price = m.textIfText("price"),
        .originPriceIncludingTax = m.textIfText("originPriceIncludingTax"),
        .priceIncludingTax = m.textIfText("priceIncludingTax"),
        .nums = m.quantity("nums"),
        .goodsNum = m.quantity("goodsNum"),
        .returnNums = m.quantity("returnNums"),
        .discount = m.textIfText("discount"),
        .discountAmount = m.textIfText("discountAmount"),
        .total = m.textIfText("total"),
        .goodTaxRate = m.textIfText("goodTaxRate"),
        .finalPriceTaxIncluded = m.textIfText("finalPriceTaxIncluded"),
        .taxableAmount = m.textIfText("taxableAmount"),
        .goodTaxAmount = m.textIfText("goodTaxAmount"),
        .priceTaxIncluded = m.textIfText("priceTaxIncluded"),
        .serial = m.listIfList("serial", requireText),
        .batch = m.textIfText("batch"),
        .productionDate = m.textIfText("productionDate"),
        .data = m.textIfText("data"),
        .originGoodTaxAmount = m.textIfText("originGoodTaxAmount"),
        .frontPriceIncludingTax = m.textIfText("frontPriceIncludingTax"),
        .finalPriceIncludingTax = m.textIfText("finalPriceIncludingTax"),
        .excludingTaxDiscount = m.textIfText("excludingTaxDiscount"),
        .addOnVo = m.recordIfMap("promotionAddPurchase", readPromotionAddOnVo),
        .bundleVo = m.recordIfMap("promotionBundledSale", readPromotionBundleVo),
        .giftVo = m.recordIfMap("promotionGiftPurchase", readPromotionGiftVo),
        .dropPrice = m.textIfText("dropPrice"),
        .dropPercent = m.textIfText("dropPercent"),
        .dropAmount = m.textIfText("dropAmount"),
        .actId = m.textIfText("actId"),
        .pointRedeemEnabled = m.integerIfIntegerElse0("pointRedeemEnabled"),
        .pointDeductPoints = m.integerIfInteger("pointDeductPoints"),
        .pointDeductAmount = m.textIfText("pointDeductAmount"),
        .pointDeductRuleId = m.integerIfInteger("pointDeductRuleId"),
        .couponAmount = m.asText("couponAmount"),
        .orderType = m.integerIfInteger("orderType"),
        .taxTypeId = m.integerIfInteger("taxTypeId"),
        .taxContractVersion = m.numberToInteger("taxContractVersion"),
        .taxSelectionType = m.asText("taxSelectionType"),
        .taxSelectionId = m.numberToInteger("taxSelectionId"),
        .taxSelectionName = m.asText("taxSelectionName"),
        .taxAggregateRate = m.decimalText("taxAggregateRate"),
        .taxComponents = posInfoTaxComponents(m),
        .taxSnapshot = m.recordIfMap("taxSnapshot", TaxSnapshot::fromJson),
        .taxType = m.recordIfMap("taxType", TaxTypeEntity::fromJson),
        .productionMethod = m.textIfText("productionMethod"),
        .preparedQuantity = m.quantityIfPresent("preparedQuantity"),
        // stored sales upload again from this body, so the presale mark must come back
        .isPresale = m.integerIfInteger("isPresale"),
    };
}

}  // namespace vo_rules

VoResult<PosInfoVo> PosInfoVo::fromJson(const json::Json& map) {
    // The reader throws from deep inside nested parts; caught is the single place where that
    // becomes a result.
    return vo_rules::caught(vo_rules::readPosInfoVo, map);
}

namespace {

// The keys in the order the server and the stored bodies have them.
template <class Out>
void writePosInfo(const PosInfoVo& line, Out& out) {
    // This order differs from the struct's in places, so do not rearrange the calls to match the
    // declarations.
    out.field("id", line.id);
    out.field("saleOrderId", line.saleOrderId);
    out.field("goodsId", line.goodsId);
    out.field("goodSpecificsInfoId", line.goodSpecificsInfoId);
    out.field("multiUnitInfoId", line.multiUnitInfoId);
    out.field("multiUnitName", line.multiUnitName);
    out.field("baseUnitId", line.baseUnitId);
    out.field("unitConvertValue", line.unitConvertValue);
    out.field("warehouseId", line.warehouseId);
    out.field("price", line.price);
    out.field("originPriceIncludingTax", line.originPriceIncludingTax);
    out.field("priceIncludingTax", line.priceIncludingTax);
    // The three quantities are not optional, so they are converted by their own toJson without a
    // check, and their keys are present in any line.
    out.field("nums", line.nums.toJson());
    out.field("goodsNum", line.goodsNum.toJson());
    out.field("returnNums", line.returnNums.toJson());
    out.field("discount", line.discount);
    out.field("discountAmount", line.discountAmount);
    out.field("total", line.total);
    out.field("goodTaxRate", line.goodTaxRate);
    out.field("finalPriceTaxIncluded", line.finalPriceTaxIncluded);
    out.field("taxableAmount", line.taxableAmount);
    out.field("goodTaxAmount", line.goodTaxAmount);
    out.field("priceTaxIncluded", line.priceTaxIncluded);
    out.field("serial", line.serial);
    out.field("batch", line.batch);
    out.field("productionDate", line.productionDate);
    out.field("data", line.data);
    // part is for a nested record that writes itself, field for a plain value. No reader entry
    // matches this key, so a stored line comes back without its relation.
    out.part("relation", line.relation);
    out.field("frontPriceIncludingTax", line.frontPriceIncludingTax);
    out.field("finalPriceIncludingTax", line.finalPriceIncludingTax);
    out.part("promotionAddPurchase", line.addOnVo);
    out.part("promotionBundledSale", line.bundleVo);
    out.part("promotionGiftPurchase", line.giftVo);
    // Declared before the promotion parts but written after them.
    out.field("originGoodTaxAmount", line.originGoodTaxAmount);
    out.field("excludingTaxDiscount", line.excludingTaxDiscount);
    out.field("dropPrice", line.dropPrice);
    out.field("dropPercent", line.dropPercent);
    out.field("dropAmount", line.dropAmount);
    out.field("actId", line.actId);
    out.field("pointRedeemEnabled", line.pointRedeemEnabled);
    out.field("pointDeductPoints", line.pointDeductPoints);
    out.field("pointDeductAmount", line.pointDeductAmount);
    out.field("pointDeductRuleId", line.pointDeductRuleId);
    out.field("couponAmount", line.couponAmount);
    out.field("orderType", line.orderType);
    out.field("taxTypeId", line.taxTypeId);
    // The tax type is written apart from the tax selection, so a line without a selection still
    // has this key.
    out.part("taxType", line.taxType);
    // the tax selection goes out only when the line has one
    out.fieldIfSet("taxContractVersion", line.taxContractVersion);
    // Each of these six calls tests its own field, so a selection with only some fields set goes
    // out with only those keys. A line with none of them has six keys fewer.
    out.fieldIfSet("taxSelectionType", line.taxSelectionType);
    out.fieldIfSet("taxSelectionId", line.taxSelectionId);
    out.fieldIfSet("taxSelectionName", line.taxSelectionName);
    out.fieldIfSet("taxAggregateRate", line.taxAggregateRate);
    out.partsIfSet("taxComponents", line.taxComponents);
    out.field("isPresale", line.isPresale);
    out.field("productionMethod", line.productionMethod);
    // The check is done by hand because the quantity must be turned into JSON before it is passed
    // on, and a none must not be dereferenced. Without a value the key is left out, and the reader
    // gives none again.
    if (line.preparedQuantity) out.field("preparedQuantity", line.preparedQuantity->toJson());
}

}  // namespace

json::Json PosInfoVo::toJson() const {
    vo_rules::TreeOut out(kPosInfoKeys);
    writePosInfo(*this, out);
    return out.take();
}

// The writer belongs to the caller and may already hold the start of an enclosing body, so the
// line is appended in place with no text of its own in between.
void PosInfoVo::writeJsonText(zq_json_kit::JsonTextWriter& writer) const {
    vo_rules::TextOut out(writer);
    writePosInfo(*this, out);
    // Ends the object, so it must come after the last field.
    out.close();
}

}  // namespace data_module
