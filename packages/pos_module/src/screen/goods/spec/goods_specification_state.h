#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/value_object/goods_spec_value.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "zq_json_kit/src/state_overrides.h"

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace pos_module {

// A pre-sale SKU of serial goods offered beside the serial lines: ticked or not, and its cart line.
using PresaleItem = std::pair<bool, data_module::SkuItem>;

struct GoodsSpecificationLoading {
    bool operator==(const GoodsSpecificationLoading&) const = default;
};

// The goods is not in the store database.
struct GoodsSpecificationError {
    bool operator==(const GoodsSpecificationError&) const = default;
};

struct GoodsSpecificationOverrides;

// The chooser ready for choices. Compared over its fields in declaration order.
struct GoodsSpecificationDataSource {
    data_module::GoodsSpecInfo info;
    std::vector<data_module::GoodsUnit> units;
    std::vector<data_module::GoodsGroupAttribute> groupAttributes;
    std::vector<PresaleItem> preSaleItems;
    bool isEffective = false;
    core_module::QuantityElement quantity = core_module::QuantityElement::from(1);
    bool isSerial = false;
    bool isMadeToOrder = false;
    std::vector<std::string> serials;
    std::optional<core_module::QuantityElement> stock;

    // isSerial always keeps its value.
    GoodsSpecificationDataSource copyWith(const GoodsSpecificationOverrides& overrides) const;
    bool operator==(const GoodsSpecificationDataSource& other) const;
};

// Overrides of GoodsSpecificationDataSource::copyWith; one left empty keeps the old value. `stock`
// holding an empty value clears the stock.
struct GoodsSpecificationOverrides {
    PAVU_OVERRIDES(GoodsSpecificationOverrides, GoodsSpecificationDataSource);
    PAVU_OVERRIDE(info);
    PAVU_OVERRIDE(units);
    PAVU_OVERRIDE(groupAttributes);
    PAVU_OVERRIDE(preSaleItems);
    PAVU_OVERRIDE(isEffective);
    PAVU_OVERRIDE(quantity);
    PAVU_OVERRIDE(isMadeToOrder);
    PAVU_OVERRIDE(serials);
    PAVU_OVERRIDE(stock);
};

using GoodsSpecificationState =
    std::variant<GoodsSpecificationLoading, GoodsSpecificationError, GoodsSpecificationDataSource>;

// Which of the chooser's three views (in their stacking order) a state shows.
enum class GoodsSpecificationView { loading, empty, ready };
inline GoodsSpecificationView goodsSpecificationViewOf(const GoodsSpecificationState& state) {
    if (std::holds_alternative<GoodsSpecificationLoading>(state)) return GoodsSpecificationView::loading;
    if (std::holds_alternative<GoodsSpecificationError>(state)) return GoodsSpecificationView::empty;
    return GoodsSpecificationView::ready;
}

}  // namespace pos_module
