/*
 * Builds the cart line for one SKU that has already been picked. It settles all refusals first,
 * then takes the shared fields from detail::goodsItemLine and adds the promotion marks from the
 * SKU itself, where fromGoods takes them from the goods.
 */
#include "data_module/src/domain/policy/goods_item_either.h"

#include "data_module/src/domain/policy/goods_item_line.h"
#include "data_module/src/entity/goods_entity.h"

namespace data_module {

core_module::Either<GoodsException, SkuItem> GoodsItemEither::fromSkuData(const GoodsEntity& goods,
                                                                          const GoodsSkuData& sku) {
    using Result = core_module::Either<GoodsException, SkuItem>;
    // goodsItemLine dereferences these ids unchecked, so they must be tested before it runs.
    if (!goods.spuData || !goods.spuData->goodsId || !sku.skuId || !sku.id || !sku.goodUnitId)
        return Result(core_module::Left{GoodsException{}});
    const GoodsSpuData& spu = *goods.spuData;
    const GoodsSpuDataMultiUnitData* unit = detail::goodsItemUnitOf(spu, *sku.goodUnitId);
    if (!unit) return Result(core_module::Left{GoodsException{}});

    SkuItem line = detail::goodsItemLine(spu, sku, *unit);
    // With one SKU there is no price range, so highest and own price agree.
    line.maxOriginPrice = line.originPrice;
    line.isBundle = sku.isBundle;
    line.isAddOn = sku.isAddOn;
    line.isPriceDrop = sku.isPriceDrop;
    line.isGiftPurchase = sku.isGiftPurchase;
    line.isPresale = sku.isPresale;
    line.priceDropRate = sku.priceDropDiscountRate;
    return Result(core_module::Right{std::move(line)});
}

}  // namespace data_module
