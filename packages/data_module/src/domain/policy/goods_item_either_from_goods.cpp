/*
 * Turns a whole goods into one grid item by scanning its published SKUs once for the lowest price,
 * the highest price and the largest drop rate. The cheapest SKU supplies the line through
 * detail::goodsItemLine; the dearest gives only the upper price. Promotion flags come from the
 * goods, not from the chosen SKU.
 */
#include "data_module/src/domain/policy/goods_item_either.h"

#include "core_base/src/helper/decimal.h"
#include "data_module/src/domain/policy/goods_item_line.h"
#include "data_module/src/entity/goods_entity.h"

#include <algorithm>
#include <vector>

namespace data_module {

namespace {

// Why a goods cannot be sold from the grid; the failure itself carries no text.
GoodsItemResult goodsItemRefused(std::string_view) {
    return GoodsItemResult(core_module::Left{GoodsException{}});
}

// Parsed so that prices compare as numbers: as text, "10" would sort before "9.5".
core_module::Decimal goodsItemPrice(const GoodsSkuData& sku) {
    return core_module::parseDecimalOrZero(sku.retailPrice ? std::optional<std::string_view>(*sku.retailPrice)
                                                           : std::nullopt);
}

}  // namespace

GoodsItemResult GoodsItemEither::fromGoods(const GoodsEntity& goods) {
    if (!goods.spuData) return goodsItemRefused("the goods has no goods data");
    const auto& spu = *goods.spuData;

    // These point into goods.skuData, so nothing is copied and they hold only while the goods
    // does.
    std::vector<const GoodsSkuData*> published;
    if (goods.skuData)
        for (const auto& sku : *goods.skuData)
            if (sku.publishStatus == 1) published.push_back(&sku);

    const GoodsSkuData* priceSku = nullptr;
    const GoodsSkuData* topSku = nullptr;
    int64_t highestDropRate = 0;
    for (const auto* sku : published) {
        // Strict comparisons keep the earlier SKU on a tie. Prices 5, 3, 3, 8 give the second SKU
        // as priceSku and the fourth as topSku.
        if (!priceSku || core_module::compare(goodsItemPrice(*sku), goodsItemPrice(*priceSku)) < 0)
            priceSku = sku;
        if (!topSku || core_module::compare(goodsItemPrice(*sku), goodsItemPrice(*topSku)) > 0) topSku = sku;
        highestDropRate = std::max(highestDropRate, sku->priceDropDiscountRate);
    }
    if (!priceSku) return goodsItemRefused("the goods has no published SKU");
    if (!spu.goodsId || !priceSku->skuId || !priceSku->id) return goodsItemRefused("the goods lacks its ids");

    const GoodsSpuDataMultiUnitData* unit = detail::goodsItemUnitOf(spu, priceSku->goodUnitId);
    if (!unit) return goodsItemRefused("the goods has no unit of its SKU");

    SkuItem item = detail::goodsItemLine(spu, *priceSku, *unit);
    // topSku is set here, since the first published SKU fills both pointers.
    item.maxOriginPrice = topSku->retailPrice.value_or("0");
    item.isSingleSku = published.size() == 1;
    item.isBundle = spu.isBundle;
    item.isAddOn = spu.isAddOn;
    item.isGiftPurchase = spu.isGiftPurchase;
    item.isPresale = spu.isPresale;
    // The goods' flag alone is not enough: some published SKU must have a rate above 0.
    item.isPriceDrop = spu.isPriceDrop && highestDropRate > 0;
    item.priceDropRate = highestDropRate;
    item.pointRedeemEnabled = 0;
    item.orderType = 1;
    return GoodsItemResult(core_module::Right{std::move(item)});
}

}  // namespace data_module
