#pragma once

#include "core_module/src/ui/paging/paging_state.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/entity/category_node_entity.h"
#include "data_module/src/entity/goods_vo.h"
#include "pos_module/src/screen/list_update_type.h"
#include "zq_json_kit/src/state_overrides.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pos_module {

enum class GoodsSortDirection { highToLow, lowToHigh };

using GoodsPagingState = core_module::PagingState<int64_t, data_module::SkuItem>;

// No pages, no keys, loading, more pages expected.
GoodsPagingState freshGoodsPagingState();

// Promotion-type bits of the goods filter; 0 is any running promotion.
namespace goods_promotion {
inline constexpr int64_t any = 0;
inline constexpr int64_t bundle = 1;
inline constexpr int64_t addOn = 2;
inline constexpr int64_t gift = 4;
inline constexpr int64_t priceDrop = 8;
inline constexpr int64_t preSale = 16;
}  // namespace goods_promotion

struct GoodsListStateOverrides;

// The cashier's goods grid.
struct GoodsListState {
    std::vector<data_module::CategoryNodeEntity> categories;
    std::string firstlyCategoryId = "-1";
    GoodsPagingState pagingState = freshGoodsPagingState();
    int64_t totalSize = 0;
    std::optional<int64_t> promotion;  // none: no filter
    data_module::GoodsSortField sortField = data_module::GoodsSortField::sales;
    GoodsSortDirection sortDirection = GoodsSortDirection::highToLow;

    GoodsListState copyWith(const GoodsListStateOverrides& overrides) const;
    bool operator==(const GoodsListState&) const = default;
};

// Overrides of GoodsListState::copyWith; one left empty keeps the old value. `promotion` holding an
// empty value clears the filter.
struct GoodsListStateOverrides {
    PAVU_OVERRIDES(GoodsListStateOverrides, GoodsListState);
    PAVU_OVERRIDE(categories);
    PAVU_OVERRIDE(firstlyCategoryId);
    PAVU_OVERRIDE(pagingState);
    PAVU_OVERRIDE(totalSize);
    PAVU_OVERRIDE(promotion);
    PAVU_OVERRIDE(sortField);
    PAVU_OVERRIDE(sortDirection);
};

}  // namespace pos_module
