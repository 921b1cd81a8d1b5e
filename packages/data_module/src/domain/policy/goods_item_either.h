#pragma once

#include "core_base/src/base/either.h"
#include "data_module/src/domain/exception/domain_exception.h"
#include "data_module/src/domain/value_object/sku_item.h"

namespace data_module {

struct GoodsEntity;
struct GoodsSkuData;

using GoodsItemResult = core_module::Either<GoodsException, SkuItem>;

// Goods records of the store database turned into point-of-sale cart lines.
struct GoodsItemEither {
    // The line for one chosen SKU of a goods: quantity 1, a fresh uuid, the SKU's unit with its
    // conversion count, its attribute names joined by "/". GoodsException when the goods data, the
    // goods id, the SKU's "skuId" or "id", or the goods unit of the SKU's "goodUnitId" is missing.
    static core_module::Either<GoodsException, SkuItem> fromSkuData(const GoodsEntity& goods,
                                                                    const GoodsSkuData& sku);
    // The grid item of a goods: it sells the published SKU with the lowest retail price (the
    // earlier one on a tie) and shows up to the highest one. GoodsException without goods data,
    // without a published SKU or without a unit.
    static GoodsItemResult fromGoods(const GoodsEntity& goods);
};

}  // namespace data_module
