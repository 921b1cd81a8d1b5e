#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/value_object/goods_spec_value.h"
#include "data_module/src/domain/value_object/sku_item.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pos_module {

struct GoodsSpecificationLoad {};
struct GoodsSpecificationQueryStock {};
struct GoodsSpecificationUnit {
    data_module::GoodsUnit unit;
};
struct GoodsSpecificationAttribute {
    data_module::GoodsAttribute attribute;
};
struct GoodsSpecificationQuantityEvent {
    std::optional<core_module::QuantityElement> quantity;
};
// The lines the serial selector returned.
struct GoodsSpecificationSerials {
    std::vector<data_module::SkuItem> lines;
};
struct GoodsSpecificationDeleteSerial {
    std::string serial;
};
struct GoodsSpecificationTogglePresaleItem {
    int64_t skuId = 0;
};
struct GoodsSpecificationConfirmEvent {};

using GoodsSpecificationEvent =
    std::variant<GoodsSpecificationLoad, GoodsSpecificationQueryStock, GoodsSpecificationUnit,
                 GoodsSpecificationAttribute, GoodsSpecificationQuantityEvent, GoodsSpecificationSerials,
                 GoodsSpecificationDeleteSerial, GoodsSpecificationTogglePresaleItem,
                 GoodsSpecificationConfirmEvent>;

}  // namespace pos_module
