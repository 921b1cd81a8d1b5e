#pragma once

#include "data_module/src/entity/order_detail_form_entity.h"
#include "data_module/src/entity/order_entity.h"
#include "pos_module/src/screen/search_order_filter_data.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace pos_module {

// What the order history tab shows: the page of orders (the highlighted one is `selected`), the
// highlighted order's detail, the filter's total and whether a page is being loaded.
struct OrderState {
    static constexpr int64_t kPageSize = 20;

    // none after a search that clears the results
    std::optional<std::vector<data_module::OrderEntity>> orderList = std::vector<data_module::OrderEntity>{};
    std::optional<data_module::OrderDetailEntity> orderDetail;
    int64_t totalSize = 0;
    bool isLoading = false;
    bool showEtims = true;  // handed to the list cells
    SearchOrderFilterData searchOrderFilterData;

    bool operator==(const OrderState&) const = default;
};

}  // namespace pos_module
