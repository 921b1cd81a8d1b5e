#pragma once

#include <variant>

namespace pos_module {

// Shows every store's rows, or the current store's only again.
struct GoodsRepertoryToggleEvent {};

using GoodsRepertoryEvent = std::variant<GoodsRepertoryToggleEvent>;

}  // namespace pos_module
