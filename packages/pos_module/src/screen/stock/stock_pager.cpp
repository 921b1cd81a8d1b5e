/*
 * Packs the totals, the controller and the page callback into parameters for a pager that shows
 * its page field and shadow.
 */
#include "pos_module/src/screen/stock/stock_pager.h"

namespace pos_module {

core_module::PaginationWrapper::Params stockPagerParams(int64_t total, int64_t pageSize,
                                                        core_module::NumberPaginatorController* controller,
                                                        std::function<void(int)> onPage) {
    // The pager counts in int, so both 64-bit values are narrowed and have to fit that range.
    return {.total = static_cast<int>(total),
            .pageSize = static_cast<int>(pageSize),
            .controller = controller,
            .onPageChanged = std::move(onPage),
            .showPageInput = true,
            .showShadow = true};
}

}  // namespace pos_module
