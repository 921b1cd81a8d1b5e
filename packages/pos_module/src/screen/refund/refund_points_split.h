#pragma once

#include "data_module/src/entity/order_detail_form_entity.h"
#include "pos_module/src/ui/detail_pane_parts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pos_module {

// What a refund of a sale paid partly with points gives back, as its payment books it: the points,
// their money, and the money paid back (the refund's total less the points' money).
struct RefundPointsSplit {
    int64_t points = 0;
    std::string pointsAmount = "0";
    std::string paidBack = "0";
};

// None for a sale paid with no points. `refund` is the sale with every line and the quantities
// taken back.
std::optional<RefundPointsSplit> refundPointsSplit(const data_module::OrderDetailEntity& refund);

// The rows the refund edits show it in under their total: the points given back with their money,
// then the money paid back.
std::vector<PaneTotal> refundPointsTotals(const RefundPointsSplit& split);

}  // namespace pos_module
