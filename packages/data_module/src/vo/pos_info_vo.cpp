#include "data_module/src/vo/pos_info_vo.h"

#include "data_module/src/vo/vo_catch.h"
#include "data_module/src/vo/vo_read_rules.h"

namespace data_module {

namespace vo_rules {

namespace {

std::vector<TaxComponentAmount> posInfoTaxComponents(const Json& list) {
    std::vector<TaxComponentAmount> components;
    for (const auto& element : list) {
        // elements that are no map are left out, not a reason to drop the line
        if (element.is_object()) components.push_back(TaxComponentAmount::fromJson(element));
    }
    return components;
}

}  // namespace

PosInfoVo readPosInfoVo(const Json& map) {
    auto components = map.find("taxComponents");
    return {
        .id = integerIfInteger(map, "id"),
        .saleOrderId = integerIfInteger(map, "saleOrderId"),
        .goodsId = integerIfInteger(map, "goodsId"),
        .goodSpecificsInfoId = integerIfInteger(map, "goodSpecificsInfoId"),
        .multiUnitInfoId = integerIfInteger(map, "multiUnitInfoId"),
        .multiUnitName = textIfText(map, "multiUnitName"),
        .baseUnitId = integerIfInteger(map, "baseUnitId"),
        .unitConvertValue = integerIfInteger(map, "unitConvertValue"),
        .warehouseId = integerIfInteger(map, "warehouseId"),
        .price = textIfText(map, "price"),
        .originPriceIncludingTax = textIfText(map, "originPriceIncludingTax"),
        .priceIncludingTax = textIfText(map, "priceIncludingTax"),
        .nums = quantity(map, "nums"),
        .goodsNum = quantity(map, "goodsNum"),
        .returnNums = quantity(map, "returnNums"),
        .discount = textIfText(map, "discount"),
        .discountAmount = textIfText(map, "discountAmount"),
        .total = textIfText(map, "total"),
        .goodTaxRate = textIfText(map, "goodTaxRate"),
        .finalPriceTaxIncluded = textIfText(map, "finalPriceTaxIncluded"),
        .taxableAmount = textIfText(map, "taxableAmount"),
        .goodTaxAmount = textIfText(map, "goodTaxAmount"),
        .priceTaxIncluded = textIfText(map, "priceTaxIncluded"),
        .serial = listIfList(map, "serial", requireText),
        .batch = textIfText(map, "batch"),
        .productionDate = textIfText(map, "productionDate"),
        .data = textIfText(map, "data"),
        .originGoodTaxAmount = textIfText(map, "originGoodTaxAmount"),
        .frontPriceIncludingTax = textIfText(map, "frontPriceIncludingTax"),
        .finalPriceIncludingTax = textIfText(map, "finalPriceIncludingTax"),
        .excludingTaxDiscount = textIfText(map, "excludingTaxDiscount"),
        .addOnVo = recordIfMap(map, "promotionAddPurchase", readPromotionAddOnVo),
        .bundleVo = recordIfMap(map, "promotionBundledSale", readPromotionBundleVo),
        .giftVo = recordIfMap(map, "promotionGiftPurchase", readPromotionGiftVo),
        .dropPrice = textIfText(map, "dropPrice"),
        .dropPercent = textIfText(map, "dropPercent"),
        .dropAmount = textIfText(map, "dropAmount"),
        .actId = textIfText(map, "actId"),
        .pointRedeemEnabled = integerIfIntegerElse0(map, "pointRedeemEnabled"),
        .pointDeductPoints = integerIfInteger(map, "pointDeductPoints"),
        .pointDeductAmount = textIfText(map, "pointDeductAmount"),
        .pointDeductRuleId = integerIfInteger(map, "pointDeductRuleId"),
        .couponAmount = asText(map, "couponAmount"),
        .orderType = integerIfInteger(map, "orderType"),
        .taxTypeId = integerIfInteger(map, "taxTypeId"),
        .taxContractVersion = numberToInteger(map, "taxContractVersion"),
        .taxSelectionType = asText(map, "taxSelectionType"),
        .taxSelectionId = numberToInteger(map, "taxSelectionId"),
        .taxSelectionName = asText(map, "taxSelectionName"),
        .taxAggregateRate = decimalText(map, "taxAggregateRate"),
        .taxComponents = components != map.end() && components->is_array()
                             ? std::optional(posInfoTaxComponents(*components))
                             : std::nullopt,
        .taxSnapshot = recordIfMap(map, "taxSnapshot", TaxSnapshot::fromJson),
        .taxType = recordIfMap(map, "taxType", TaxTypeEntity::fromJson),
        .productionMethod = textIfText(map, "productionMethod"),
        .preparedQuantity = quantityIfPresent(map, "preparedQuantity"),
        // stored sales upload again from this body, so the presale mark must come back
        .isPresale = integerIfInteger(map, "isPresale"),
    };
}

}  // namespace vo_rules

VoResult<PosInfoVo> PosInfoVo::fromJson(const json::Json& map) {
    return vo_rules::caught(vo_rules::readPosInfoVo, map);
}

json::Json PosInfoVo::toJson() const {
    using json::Json;
    using vo_rules::orNull;
    Json map = Json::object();
    map["id"] = orNull(id);
    map["saleOrderId"] = orNull(saleOrderId);
    map["goodsId"] = orNull(goodsId);
    map["goodSpecificsInfoId"] = orNull(goodSpecificsInfoId);
    map["multiUnitInfoId"] = orNull(multiUnitInfoId);
    map["multiUnitName"] = orNull(multiUnitName);
    map["baseUnitId"] = orNull(baseUnitId);
    map["unitConvertValue"] = orNull(unitConvertValue);
    map["warehouseId"] = orNull(warehouseId);
    map["price"] = orNull(price);
    map["originPriceIncludingTax"] = orNull(originPriceIncludingTax);
    map["priceIncludingTax"] = orNull(priceIncludingTax);
    map["nums"] = nums.toJson();
    map["goodsNum"] = goodsNum.toJson();
    map["returnNums"] = returnNums.toJson();
    map["discount"] = orNull(discount);
    map["discountAmount"] = orNull(discountAmount);
    map["total"] = orNull(total);
    map["goodTaxRate"] = orNull(goodTaxRate);
    map["finalPriceTaxIncluded"] = orNull(finalPriceTaxIncluded);
    map["taxableAmount"] = orNull(taxableAmount);
    map["goodTaxAmount"] = orNull(goodTaxAmount);
    map["priceTaxIncluded"] = orNull(priceTaxIncluded);
    map["serial"] = orNull(serial);
    map["batch"] = orNull(batch);
    map["productionDate"] = orNull(productionDate);
    map["data"] = orNull(data);
    map["relation"] = relation ? relation->toJson() : Json(nullptr);
    map["frontPriceIncludingTax"] = orNull(frontPriceIncludingTax);
    map["finalPriceIncludingTax"] = orNull(finalPriceIncludingTax);
    map["promotionAddPurchase"] = addOnVo ? addOnVo->toJson() : Json(nullptr);
    map["promotionBundledSale"] = bundleVo ? bundleVo->toJson() : Json(nullptr);
    map["promotionGiftPurchase"] = giftVo ? giftVo->toJson() : Json(nullptr);
    map["originGoodTaxAmount"] = orNull(originGoodTaxAmount);
    map["excludingTaxDiscount"] = orNull(excludingTaxDiscount);
    map["dropPrice"] = orNull(dropPrice);
    map["dropPercent"] = orNull(dropPercent);
    map["dropAmount"] = orNull(dropAmount);
    map["actId"] = orNull(actId);
    map["pointRedeemEnabled"] = orNull(pointRedeemEnabled);
    map["pointDeductPoints"] = orNull(pointDeductPoints);
    map["pointDeductAmount"] = orNull(pointDeductAmount);
    map["pointDeductRuleId"] = orNull(pointDeductRuleId);
    map["couponAmount"] = orNull(couponAmount);
    map["orderType"] = orNull(orderType);
    map["taxTypeId"] = orNull(taxTypeId);
    map["taxType"] = taxType ? taxType->toJson() : Json(nullptr);
    // the tax selection goes out only when the line has one
    if (taxContractVersion) map["taxContractVersion"] = *taxContractVersion;
    if (taxSelectionType) map["taxSelectionType"] = *taxSelectionType;
    if (taxSelectionId) map["taxSelectionId"] = *taxSelectionId;
    if (taxSelectionName) map["taxSelectionName"] = *taxSelectionName;
    if (taxAggregateRate) map["taxAggregateRate"] = *taxAggregateRate;
    if (taxComponents) {
        Json list = Json::array();
        for (const auto& component : *taxComponents) list.push_back(component.toJson());
        map["taxComponents"] = std::move(list);
    }
    map["isPresale"] = orNull(isPresale);
    map["productionMethod"] = orNull(productionMethod);
    if (preparedQuantity) map["preparedQuantity"] = preparedQuantity->toJson();
    return map;
}

}  // namespace data_module
