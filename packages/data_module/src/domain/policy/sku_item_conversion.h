#pragma once

#include "data_module/src/domain/value_object/sku_item.h"

#include <vector>

namespace data_module {

struct OrderDetailInfoList;

// The lines of a presale or credit order, back into cart lines when the rest of it is paid.
struct SkuItemConversion {
    // A new presale cart line with a new uuid; a missing number counts as 0 and a missing text
    // as empty ("0" for prices and amounts).
    static SkuItem toSkuItem(const OrderDetailInfoList& line);
    // One cart line per order line, in order.
    static std::vector<SkuItem> toSkuItems(const std::vector<OrderDetailInfoList>& lines);
};

}  // namespace data_module
