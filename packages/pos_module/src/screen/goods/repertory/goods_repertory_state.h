#pragma once

#include "data_module/src/entity/stock_entity.h"
#include "zq_json_kit/src/state_overrides.h"

#include <optional>
#include <vector>

namespace pos_module {

struct GoodsRepertoryOverrides;

// The rows the stock dialog shows: the current store's warehouse only, or every store.
struct GoodsRepertoryState {
    bool showAll = false;
    std::vector<data_module::StockEntity> stocks;

    GoodsRepertoryState copyWith(const GoodsRepertoryOverrides& overrides) const;
    bool operator==(const GoodsRepertoryState&) const = default;
};

struct GoodsRepertoryOverrides {
    PAVU_OVERRIDES(GoodsRepertoryOverrides, GoodsRepertoryState);
    PAVU_OVERRIDE(showAll);
    PAVU_OVERRIDE(stocks);
};

inline GoodsRepertoryState GoodsRepertoryState::copyWith(const GoodsRepertoryOverrides& overrides) const {
    return zq_json_kit::withOverrides(*this, overrides);
}

}  // namespace pos_module
