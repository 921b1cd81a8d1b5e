#pragma once

// the wrapper's params hold the paginator by QPointer: its class must be complete
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"

#include <cstdint>
#include <functional>

namespace core_module {
class NumberPaginatorController;
}  // namespace core_module

namespace pos_module {

// The pager of an inventory table: `total` rows by `pageSize`, with the page field.
core_module::PaginationWrapper::Params stockPagerParams(int64_t total, int64_t pageSize,
                                                        core_module::NumberPaginatorController* controller,
                                                        std::function<void(int)> onPage);

}  // namespace pos_module
