#include "data_module/src/vo/pos_info_vo.h"

#include "data_module/src/vo/vo_catch.h"
#include "data_module/src/vo/vo_read_rules.h"

namespace data_module {

namespace vo_rules {

namespace {

// Elements that are no map are left out, not a reason to drop the line.
std::optional<TaxComponentAmount> posInfoTaxComponent(const Json& element) {
    if (!element.is_object()) return std::nullopt;
    return TaxComponentAmount::fromJson(element);
}

std::optional<std::vector<TaxComponentAmount>> posInfoTaxComponents(VoMap& m) {
    auto read = m.listIfList("taxComponents", posInfoTaxComponent);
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
    return vo_rules::caught(vo_rules::readPosInfoVo, map);
}

json::Json PosInfoVo::toJson() const {
    using json::Json;
    using vo_rules::orNull;
    using vo_rules::put;
    Json map = Json::object();
    // room for every key at once: a growing map copies its entries whole (their keys are const)
    map.get_ref<Json::object_t&>().reserve(56);
    put(map, "id", orNull(id));
    put(map, "saleOrderId", orNull(saleOrderId));
    put(map, "goodsId", orNull(goodsId));
    put(map, "goodSpecificsInfoId", orNull(goodSpecificsInfoId));
    put(map, "multiUnitInfoId", orNull(multiUnitInfoId));
    put(map, "multiUnitName", orNull(multiUnitName));
    put(map, "baseUnitId", orNull(baseUnitId));
    put(map, "unitConvertValue", orNull(unitConvertValue));
    put(map, "warehouseId", orNull(warehouseId));
    put(map, "price", orNull(price));
    put(map, "originPriceIncludingTax", orNull(originPriceIncludingTax));
    put(map, "priceIncludingTax", orNull(priceIncludingTax));
    put(map, "nums", nums.toJson());
    put(map, "goodsNum", goodsNum.toJson());
    put(map, "returnNums", returnNums.toJson());
    put(map, "discount", orNull(discount));
    put(map, "discountAmount", orNull(discountAmount));
    put(map, "total", orNull(total));
    put(map, "goodTaxRate", orNull(goodTaxRate));
    put(map, "finalPriceTaxIncluded", orNull(finalPriceTaxIncluded));
    put(map, "taxableAmount", orNull(taxableAmount));
    put(map, "goodTaxAmount", orNull(goodTaxAmount));
    put(map, "priceTaxIncluded", orNull(priceTaxIncluded));
    put(map, "serial", orNull(serial));
    put(map, "batch", orNull(batch));
    put(map, "productionDate", orNull(productionDate));
    put(map, "data", orNull(data));
    put(map, "relation", relation ? relation->toJson() : Json(nullptr));
    put(map, "frontPriceIncludingTax", orNull(frontPriceIncludingTax));
    put(map, "finalPriceIncludingTax", orNull(finalPriceIncludingTax));
    put(map, "promotionAddPurchase", addOnVo ? addOnVo->toJson() : Json(nullptr));
    put(map, "promotionBundledSale", bundleVo ? bundleVo->toJson() : Json(nullptr));
    put(map, "promotionGiftPurchase", giftVo ? giftVo->toJson() : Json(nullptr));
    put(map, "originGoodTaxAmount", orNull(originGoodTaxAmount));
    put(map, "excludingTaxDiscount", orNull(excludingTaxDiscount));
    put(map, "dropPrice", orNull(dropPrice));
    put(map, "dropPercent", orNull(dropPercent));
    put(map, "dropAmount", orNull(dropAmount));
    put(map, "actId", orNull(actId));
    put(map, "pointRedeemEnabled", orNull(pointRedeemEnabled));
    put(map, "pointDeductPoints", orNull(pointDeductPoints));
    put(map, "pointDeductAmount", orNull(pointDeductAmount));
    put(map, "pointDeductRuleId", orNull(pointDeductRuleId));
    put(map, "couponAmount", orNull(couponAmount));
    put(map, "orderType", orNull(orderType));
    put(map, "taxTypeId", orNull(taxTypeId));
    put(map, "taxType", taxType ? taxType->toJson() : Json(nullptr));
    // the tax selection goes out only when the line has one
    if (taxContractVersion) put(map, "taxContractVersion", *taxContractVersion);
    if (taxSelectionType) put(map, "taxSelectionType", *taxSelectionType);
    if (taxSelectionId) put(map, "taxSelectionId", *taxSelectionId);
    if (taxSelectionName) put(map, "taxSelectionName", *taxSelectionName);
    if (taxAggregateRate) put(map, "taxAggregateRate", *taxAggregateRate);
    if (taxComponents) {
        Json list = Json::array();
        for (const auto& component : *taxComponents) list.push_back(component.toJson());
        put(map, "taxComponents", std::move(list));
    }
    put(map, "isPresale", orNull(isPresale));
    put(map, "productionMethod", orNull(productionMethod));
    if (preparedQuantity) put(map, "preparedQuantity", preparedQuantity->toJson());
    return map;
}

}  // namespace data_module
