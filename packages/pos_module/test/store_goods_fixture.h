#pragma once

#include "data_module/src/entity/goods_entity.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pos_module::testing {

// Goods N as the store pulls it: one SKU (id N*10, SKU id N*10+1) in pieces (unit 7), published, in
// category 100; a test sets what it needs beyond that.
inline data_module::GoodsEntity storePieceGoods(int64_t id, std::string name, std::string retailPrice) {
    data_module::GoodsEntity goods;
    data_module::GoodsSpuData spu;
    spu.id = id;
    spu.goodsId = id;
    spu.name = std::move(name);
    spu.publishStatus = 1;
    spu.goodUnitId = 7;
    spu.firstCategoryId = 100;
    data_module::GoodsSpuDataMultiUnitData unit;
    unit.goodUnitId = 7;
    unit.nums = 1;
    unit.name = "pcs";
    spu.multiUnitData = std::vector<data_module::GoodsSpuDataMultiUnitData>{unit};
    goods.spuData = std::move(spu);
    data_module::GoodsSkuData sku;
    sku.id = id * 10;
    sku.skuId = id * 10 + 1;
    sku.goodUnitId = 7;
    sku.retailPrice = std::move(retailPrice);
    sku.publishStatus = 1;
    goods.skuData = std::vector<data_module::GoodsSkuData>{sku};
    return goods;
}

}  // namespace pos_module::testing
