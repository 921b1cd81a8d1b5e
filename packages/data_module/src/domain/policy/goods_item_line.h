#pragma once

// What the cart line builders of a goods record (GoodsItemEither) take alike from the goods, its
// SKU and the SKU's unit.

#include "data_module/src/domain/value_object/sku_item.h"

#include <cstdint>
#include <optional>

namespace data_module {

struct GoodsSkuData;
struct GoodsSpuData;
struct GoodsSpuDataMultiUnitData;

namespace detail {

// The goods' unit of that id; none when the goods has no such unit.
const GoodsSpuDataMultiUnitData* goodsItemUnitOf(const GoodsSpuData& spu, std::optional<int64_t> goodUnitId);

// A line of one SKU in one unit: quantity 1, a fresh uuid, the SKU's retail price, its attribute
// names joined by "/", taxed as the goods is. The caller has checked the goods id and the SKU's
// ids; the promotion flags, the highest price and the price drop are its own to set.
SkuItem goodsItemLine(const GoodsSpuData& spu, const GoodsSkuData& sku,
                      const GoodsSpuDataMultiUnitData& unit);

}  // namespace detail

}  // namespace data_module
