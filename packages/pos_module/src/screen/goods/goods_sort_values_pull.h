#pragma once

#include "data_module/src/entity/goods_vo.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>

namespace pos_module {

class GoodsRepository;

inline constexpr int64_t kSortValuesPageSize = 500;

// Pulls the store's stock or sales figures page by page (500 a page) and writes what it got into
// the local goods; a failed, empty or blank page, or the last page the answer counts, ends the
// pull; what came before is still written. Answers whether anything was written; newProducts pulls nothing.
QCoro::Task<bool> pullGoodsSortValues(std::shared_ptr<GoodsRepository> repository, int64_t storeId,
                                      data_module::GoodsSortField field);

}  // namespace pos_module
