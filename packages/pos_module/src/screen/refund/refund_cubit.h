#pragma once

#include "data_module/src/domain/policy/refund_promotion_serials.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace data_module {
struct OrderDetailEntity;
}

namespace pos_module {

// The state holder of the refund screen. So far its pure steps, which the screen calls while the
// cashier chooses refund quantities.
class RefundCubit {
public:
    // For each sale line that goes back (its quantity text read as a whole number above 0), the
    // serial numbers of the promotion children that go back with it; lines without any are left
    // out. `refundQuantities` maps line ids to quantity texts.
    static std::map<int64_t, std::vector<data_module::RefundPromotionSerialSelection>> groupPromotionSerials(
        const data_module::OrderDetailEntity* sale, const std::map<int64_t, std::string>& refundQuantities);
};

}  // namespace pos_module
