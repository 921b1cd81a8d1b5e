#pragma once

#include "core_base/src/base/either.h"
#include "erp_module/src/entity/goods_stock_data.h"
#include "erp_module/src/entity/sku_data.h"
#include "erp_module/src/entity/spu_data.h"
#include "erp_module/src/json/erp_json_field.h"

namespace erp_module {

// One goods item as the goods information requests answer it: the goods, its SKUs and its stock
// per SKU and warehouse.
struct GoodsInfoEntity {
    PAVU_ENTITY(GoodsInfoEntity);
    // Absent when the answer carried none; written as null then.
    PAVU_FIELD(Opt<SpuData>, spuData);
    PAVU_FIELD(List<SkuData>, skuData);
    PAVU_FIELD(List<GoodsStockData>, stockData);  // one entry per SKU and warehouse

    // The goods a picker builds its line from; an answer without "spuData" is the unset-field
    // failure, never a read of nothing.
    core_module::Either<JsonConvertError, SpuData> spu() const;
};

}  // namespace erp_module
