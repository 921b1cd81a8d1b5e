#pragma once

#include "core_module/src/base/either.h"
#include "data_module/src/domain/value_object/sku_item.h"

#include <string>

namespace data_module {
struct GoodsEntity;
}

namespace pos_module {

// A goods record that cannot be sold from the grid: no goods data, no published SKU, or no unit.
struct GoodsException {
    std::string message;
    bool operator==(const GoodsException&) const = default;
};

using GoodsItemResult = core_module::Either<GoodsException, data_module::SkuItem>;

// Turns goods records of the store database into grid items.
struct GoodsItemEither {
    // The item sells the published SKU with the lowest retail price (the earlier one on a tie) and
    // shows up to the highest one.
    static GoodsItemResult fromGoods(const data_module::GoodsEntity& goods);
};

}  // namespace pos_module
