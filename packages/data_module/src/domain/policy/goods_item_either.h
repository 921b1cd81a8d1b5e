#pragma once

#include "core_module/src/base/either.h"
#include "data_module/src/domain/exception/domain_exception.h"
#include "data_module/src/domain/value_object/sku_item.h"

namespace data_module {

struct GoodsEntity;
struct GoodsSkuData;

// Goods records of the store database turned into point-of-sale cart lines.
struct GoodsItemEither {
    // The line for one chosen SKU of a goods: quantity 1, a fresh uuid, the SKU's unit with its
    // conversion count, its attribute names joined by "/". GoodsException when the goods data, the
    // goods id, the SKU's "skuId" or "id", or the goods unit of the SKU's "goodUnitId" is missing.
    static core_module::Either<GoodsException, SkuItem> fromSkuData(const GoodsEntity& goods,
                                                                    const GoodsSkuData& sku);
};

}  // namespace data_module
