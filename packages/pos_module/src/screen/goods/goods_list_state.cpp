#include "pos_module/src/screen/goods/goods_list_state.h"

namespace pos_module {

GoodsPagingState freshGoodsPagingState() {
    GoodsPagingState state;
    state.isLoading = true;
    state.hasNextPage = true;
    return state;
}

GoodsListState GoodsListState::copyWith(const GoodsListStateOverrides& overrides) const {
    GoodsListState next = *this;
    if (overrides.categories) next.categories = *overrides.categories;
    if (overrides.firstlyCategoryId) next.firstlyCategoryId = *overrides.firstlyCategoryId;
    if (overrides.pagingState) next.pagingState = *overrides.pagingState;
    if (overrides.totalSize) next.totalSize = *overrides.totalSize;
    if (overrides.promotion) next.promotion = *overrides.promotion;
    if (overrides.sortField) next.sortField = *overrides.sortField;
    if (overrides.sortDirection) next.sortDirection = *overrides.sortDirection;
    return next;
}

}  // namespace pos_module
