#pragma once

#include "data_module/src/entity/stock_entity.h"

#include <optional>
#include <vector>

namespace pos_module {

struct GoodsRepertoryOverrides {
    std::optional<bool> showAll;
    std::optional<std::vector<data_module::StockEntity>> stocks;
};

// The rows the stock dialog shows: the current store's warehouse only, or every store.
struct GoodsRepertoryState {
    bool showAll = false;
    std::vector<data_module::StockEntity> stocks;

    GoodsRepertoryState copyWith(const GoodsRepertoryOverrides& overrides) const {
        return {overrides.showAll.value_or(showAll), overrides.stocks.value_or(stocks)};
    }
    bool operator==(const GoodsRepertoryState&) const = default;
};

}  // namespace pos_module
