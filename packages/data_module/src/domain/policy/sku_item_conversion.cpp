/*
 * Turns stored order lines back into cart items, one for each line and in the same order. Each
 * item copies the line's ids, texts, price, quantity and serials, gets a uuid of its own, and is
 * marked as a presale with a presale promotion built from the same line. The lines are only read,
 * and nothing is kept between calls.
 */
#include "data_module/src/domain/policy/sku_item_conversion.h"

#include "core_base/src/helper/uuid_text.h"
#include "data_module/src/entity/order_detail_entity.h"

namespace data_module {

namespace {

std::shared_ptr<const PromotionPresale> skuItemConversionPresale(const OrderDetailInfoList& line) {
    auto presale = std::make_shared<PromotionPresale>();
    // The fallbacks work on two levels: a missing presale entry and a missing field within it both
    // end up as "0" or 0. A line without presale data therefore still gets a promotion object.
    const auto& entry = line.promotionPresale;
    presale->depositAmount = entry ? entry->depositAmount.value_or("0") : "0";
    presale->deductibleAmount = entry ? entry->deductibleAmount.value_or("0") : "0";
    presale->id = 0;
    presale->storeSkuId = line.id.value_or(0);  // the promotion names the order line here
    presale->actId = entry ? entry->actId.value_or(0) : 0;
    presale->name = line.goodsName.value_or("");
    presale->attributeValue = line.goodSpecificsInfo.value_or("");
    presale->skuId = line.goodSpecificsInfoId.value_or(0);
    presale->goodsId = line.goodsId.value_or(0);
    presale->unitName = line.multiUnitName.value_or("");
    presale->unitId = line.multiUnitInfoId.value_or(0);
    presale->retailPrice = line.originPriceIncludingTax.value_or("0");
    return presale;
}

}  // namespace

SkuItem SkuItemConversion::toSkuItem(const OrderDetailInfoList& line) {
    SkuItem item;
    // Converting the same line twice gives two items with different uuids but the same id.
    item.uuid = core_module::newUuidText();
    // The same value goes into the promotion's storeSkuId, so item and promotion both point to
    // this order line. Change the two together.
    item.id = line.id.value_or(0);
    item.skuId = line.goodSpecificsInfoId.value_or(0);
    item.goodsId = line.goodsId.value_or(0);
    item.name = line.goodsName.value_or("");
    item.originPrice = line.originPriceIncludingTax.value_or("0");
    // The line has a single price, so it serves as the maximum too. This has to follow the
    // assignment of originPrice.
    item.maxOriginPrice = item.originPrice;
    item.imageURL = line.goodsMainImg.value_or("");
    item.quantity = line.nums;
    // Derived from the list itself: a missing list and an empty one both mean that the item has no
    // serials.
    item.isSerial = line.serial && !line.serial->empty();
    item.serials = line.serial.value_or(std::vector<std::string>{});
    item.unitId = line.multiUnitInfoId.value_or(0);
    item.baseUnitId = line.baseUnitId.value_or(0);
    item.unitConvertValue = line.unitConvertValue.value_or(0);
    item.unitName = line.multiUnitName.value_or("");
    item.specificationAttribute = "";
    // Tax rate and type are passed on as the line holds them, with no fallback value.
    item.saleTaxRate = line.goodTaxRate;
    item.saleTaxType = line.goodsTaxType;
    item.promotion = skuItemConversionPresale(line);
    // Presale is the only kind switched on; the flags below rule out the others, so the item
    // counts as neither a bundle, add-on or gift nor a part of one.
    item.isPresale = true;
    item.isSingleSku = false;
    item.isMulUnit = false;
    item.isMulSpecification = false;
    item.isSubBundle = false;
    item.isSubAddOn = false;
    item.isBundle = false;
    item.isAddOn = false;
    item.isGiftPurchase = false;
    item.isPriceDrop = false;
    item.isTriggerPresale = false;
    item.priceDropRate = 0;
    item.pointRedeemEnabled = 0;
    item.orderType = 1;
    return item;
}

std::vector<SkuItem> SkuItemConversion::toSkuItems(const std::vector<OrderDetailInfoList>& lines) {
    std::vector<SkuItem> items;
    items.reserve(lines.size());
    for (const auto& line : lines) items.push_back(toSkuItem(line));
    return items;
}

}  // namespace data_module
