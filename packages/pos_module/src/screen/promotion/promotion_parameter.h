/*
 * Plain data that opens the promotion chooser for one cart line, with the callback type that
 * receives the chosen promotions.
 */
#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/value_object/sku_item.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace data_module {
struct PromotionAction;
}

namespace pos_module {

// What the promotion chooser of one cart line is opened with.
struct PromotionParameter {
    // Passed along with an item's id when the chooser asks which serials to exclude.
    std::string uuid;
    int64_t goodsId = 0;
    int64_t skuId = 0;
    int64_t unitId = 0;
    // Multiplied by a bundle item's qty to get its required serial count.
    core_module::QuantityElement quantity;
    std::vector<std::shared_ptr<const data_module::PromotionAction>> promotions;
    bool isSerial = false;
};

using PromotionsChosen =
    std::function<void(std::vector<std::shared_ptr<const data_module::PromotionAction>>)>;
using SkuLines = std::vector<data_module::SkuItem>;

}  // namespace pos_module
