#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/generated/json/json_field.h"

#include <string>

namespace data_module {

// The latest price and publish status of one SKU (its "id" is that of the SKU's GoodsSkuData).
// Ids without a server value are 0.
struct GoodsPosPullSkuItem {
    PAVU_ENTITY(GoodsPosPullSkuItem);
    PAVU_FIELD(int64_t, id) = 0;
    PAVU_FIELD(int64_t, skuId) = 0;
    PAVU_FIELD(int64_t, goodUnitId) = 0;
    PAVU_FIELD(Opt<int64_t>, publishStatus);    // 1: on sale; none: unchanged
    PAVU_FIELD(Opt<std::string>, retailPrice);  // decimal text; none: no price, or one that is no number

    static void afterRead(GoodsPosPullSkuItem& sku, const json::Json& map);
};

// The latest publish status, stock and SKU prices of one goods item, named by "goodsId".
struct GoodsPosPullSpuItem {
    PAVU_ENTITY(GoodsPosPullSpuItem);
    PAVU_FIELD(int64_t, id) = 0;  // the next page of the pull starts after the last one's id
    PAVU_FIELD(int64_t, goodsId) = 0;
    PAVU_FIELD(Opt<int64_t>, publishStatus);  // 1: on sale; none: unchanged
    PAVU_FIELD(Opt<core_module::QuantityElement>, stock);
    PAVU_FIELD(Opt<List<GoodsPosPullSkuItem>>, skuList);
};

// One page of the price and publish-status pull. A page that does not read fails its request:
// as nothing it would end the pull and leave the updates after it unpulled.
struct GoodsPublishStatusOfflineEntity {
    PAVU_ENTITY(GoodsPublishStatusOfflineEntity);
    PAVU_FIELD(Opt<std::string>, serverTime);
    PAVU_FIELD(Opt<List<GoodsPosPullSpuItem>>, offlineData);

    static constexpr bool kReadFailurePassesThrough = true;
};

}  // namespace data_module
