/*
 * Builds the paging state a new goods list starts from and hands copying with overrides to the
 * shared helper.
 */
#include "pos_module/src/screen/goods/goods_list_state.h"

namespace pos_module {

GoodsPagingState freshGoodsPagingState() {
    GoodsPagingState state;
    state.isLoading = true;
    state.hasNextPage = true;
    return state;
}

GoodsListState GoodsListState::copyWith(const GoodsListStateOverrides& overrides) const {
    return zq_json_kit::withOverrides(*this, overrides);
}

}  // namespace pos_module
