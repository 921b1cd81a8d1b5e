#pragma once

#include "erp_module/src/pricing/sku_item.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

// What an opener of the goods specification sheet gives it; never changed afterwards.
struct GoodsSpecificationParameter {
    int64_t warehouseId = 0;  // whose stock is shown and which new lines carry
    std::string warehouseName;
    int64_t goodsId = 0;
    std::optional<SkuItem> skuItem;  // the line being edited; none when lines are added
    std::string exchangeRate = "1";  // every sell price is divided by it
    std::optional<std::string> currencySymbol;
    std::optional<int64_t> priceGradeId;
    bool showWarehouse = true;
    bool unitSelectable = true;
    // The confirmed lines and the goods image the add-to-cart flight starts from.
    std::function<void(const std::vector<SkuItem>& lines, QPointer<QWidget> imageKey)> onConfirm;
};

}  // namespace erp_module
