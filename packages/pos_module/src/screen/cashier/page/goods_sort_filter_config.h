#pragma once

#include "core_module/src/ui/popup/pavu_sort_filter_types.h"
#include "pos_module/src/screen/goods/goods_list_state.h"

namespace pos_module {

// The goods sort choices of the cashier's grid, shared by the desktop popup and the mobile sheet.
struct GoodsSortFilterConfig {
    static constexpr const char* kSortBy = "sort_by";
    static constexpr const char* kSortDirection = "sort_direction";

    // "Sort By:" (Sales, Stock, New) and "Sort Direction:" (High to low, Low to high; newest and
    // oldest first while New is chosen).
    static QList<core_module::PavuSortFilterSection> sections();
    static core_module::PavuSortFilterValues values(data_module::GoodsSortField field,
                                                    GoodsSortDirection direction);
    static core_module::PavuSortFilterValues resetValues();
    // A missing or foreign value stands for sales, high to low.
    static data_module::GoodsSortField fieldOf(const core_module::PavuSortFilterValues& values);
    static GoodsSortDirection directionOf(const core_module::PavuSortFilterValues& values);
};

}  // namespace pos_module
