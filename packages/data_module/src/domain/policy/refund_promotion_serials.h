#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace data_module {

struct OrderDetailInfoList;

// The serial numbers of one promotion child that go back with a refund.
struct RefundPromotionSerialSelection {
    int64_t id = 0;  // the child's id
    std::vector<std::string> serials;

    bool operator==(const RefundPromotionSerialSelection&) const = default;
};

// The serial numbers of the sale line's promotion children that go back with `refundQuantity`
// of it, in the children's order: a bundle's items per refunded bundle, an add-on's items only
// when the whole line goes back, no others. Children without serial numbers are left out.
std::vector<RefundPromotionSerialSelection> refundPromotionSerialSelections(const OrderDetailInfoList& line,
                                                                            int64_t refundQuantity);

}  // namespace data_module
