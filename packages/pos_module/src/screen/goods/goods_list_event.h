/*
 * Defines the requests a goods list accepts as plain structs gathered in one variant, so a handler
 * is chosen by type and reads the values it needs from the struct. Those without fields are bare
 * signals. A new request needs both a struct and an entry in the variant.
 */
#pragma once

#include "data_module/src/entity/goods_vo.h"
#include "pos_module/src/screen/goods/goods_list_state.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pos_module {

struct GoodsListInitialEvent {};
struct GoodsListSyncRunningActivityGoodsEvent {};
struct GoodsListSearchEvent {
    std::string keyword;
};
struct GoodsListUpdateEvent {
    ListUpdateType type = ListUpdateType::refresh;
};
struct GoodsListLoadCategory {};
struct GoodsListSelectedCategory {
    std::optional<std::string> categoryId;
};
// A plain integer cannot say "no filter": 0 stands for any running promotion. GoodsListAppFilter
// can say it, by leaving its optional promotion empty.
struct GoodsListSelectedPromotion {
    int64_t promotion = 0;
};
struct GoodsListAppFilter {
    std::string categoryId;
    std::optional<int64_t> promotion;
};
struct GoodsListUpdatePageEvent {
    int64_t page = 1;  // from 1
};
struct GoodsListApplySortFilterEvent {
    data_module::GoodsSortField sortField = data_module::GoodsSortField::sales;
    GoodsSortDirection sortDirection = GoodsSortDirection::highToLow;
};
struct GoodsListQueryPriceEvent {
    std::vector<int64_t> goodsIds;
};
struct GoodsListSortFilterResetEvent {};

using GoodsListEvent =
    std::variant<GoodsListInitialEvent, GoodsListSyncRunningActivityGoodsEvent, GoodsListSearchEvent,
                 GoodsListUpdateEvent, GoodsListLoadCategory, GoodsListSelectedCategory,
                 GoodsListSelectedPromotion, GoodsListAppFilter, GoodsListUpdatePageEvent,
                 GoodsListApplySortFilterEvent, GoodsListQueryPriceEvent, GoodsListSortFilterResetEvent>;

}  // namespace pos_module
