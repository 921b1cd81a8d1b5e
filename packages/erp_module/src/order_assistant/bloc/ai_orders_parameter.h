#pragma once

#include "erp_module/src/entity/rariz_uzive_entity.h"

#include <functional>
#include <memory>
#include <vector>

namespace erp_module {

// The recognised orders, shared: the assistant's state and what it hands over are one list.
using RarizUziveList = std::shared_ptr<std::vector<RarizUziveTotalEntity>>;

// What opens the order assistant gives it: where the confirmed orders go (the first order's goods
// reduced to the identified ones).
struct AIOrdersParameter {
    std::function<void(RarizUziveList orders)> onConfirm;
};

}  // namespace erp_module
