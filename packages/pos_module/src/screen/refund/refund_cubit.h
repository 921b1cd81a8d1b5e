#pragma once

#include "data_module/src/domain/policy/refund_promotion_serials.h"
#include "pos_module/src/screen/refund/refund_serial.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace data_module {
struct OrderDetailEntity;
}

namespace pos_module {

using RefundSerialMap = std::map<int64_t, std::optional<std::vector<RefundSerial>>>;
using RefundPromotionSerialMap = std::map<int64_t, std::vector<data_module::RefundPromotionSerialSelection>>;
using RefundQuantityMap = std::map<int64_t, std::string>;

// The three figures under the refund lines, "0" each when nothing is refunded.
struct RefundTotals {
    std::string quantity = "0";
    std::string coupon = "0";
    std::string amount = "0";

    bool operator==(const RefundTotals&) const = default;
};

// The line state a loaded order starts with.
struct RefundQuantityState {
    RefundQuantityMap refundQuantityMap;
    RefundTotals totals;
    RefundSerialMap totalSerialMap;
    RefundPromotionSerialMap promotionSerialMap;

    bool operator==(const RefundQuantityState&) const = default;
};

// Why a refund may not go on, with the text the cashier sees.
struct RefundCheckFailure {
    QString message;
};

// The state holder of the refund screen. So far its pure steps, which the screen calls while the
// cashier chooses refund quantities.
class RefundCubit {
public:
    // For each sale line that goes back (its quantity text read as a whole number above 0), the
    // serial numbers of the promotion children that go back with it; lines without any are left
    // out. `refundQuantities` maps line ids to quantity texts.
    static std::map<int64_t, std::vector<data_module::RefundPromotionSerialSelection>> groupPromotionSerials(
        const data_module::OrderDetailEntity* sale, const std::map<int64_t, std::string>& refundQuantities);

    // A line's sold serial numbers, none ticked; none stays none.
    static std::optional<std::vector<RefundSerial>> toRefundSerials(
        const std::optional<std::vector<std::string>>& serialNumbers);

    // Every line at its full quantity with all its sold serial numbers ticked and the default
    // bundle selections; nothing for an order with refunds.
    static RefundQuantityState buildRefundQuantityState(const data_module::OrderDetailEntity* order,
                                                        RefundSerialMap serialMap);

    // Exact sums over the entries of the order's lines; an entry above its line's sold quantity
    // counts nothing. A pre-sale order still being paid refunds its deposit for every line.
    static RefundTotals computeRefundTotals(const data_module::OrderDetailEntity* order,
                                            const RefundQuantityMap& quantityMap);

    // Whether the line state of the order may change: not for a missing or refunded order, nor
    // for a credit sale still being paid.
    static bool acceptsLineChanges(const data_module::OrderDetailEntity* order);

    // The checks of the Refund action that need no server: a fractional quantity of a promotion
    // line, then a wrong serial count of a bundle item. The first failure only.
    static std::optional<RefundCheckFailure> checkRefundLines(
        const data_module::OrderDetailEntity& order, const RefundQuantityMap& quantityMap,
        const RefundPromotionSerialMap& promotionSerialMap);

    // A copy of the order carrying the refund: quantities, the ticked serial numbers (an unticked
    // one leaves an empty text in its place) and the bundle items' numbers. The order itself is
    // not touched.
    static data_module::OrderDetailEntity refundCopy(const data_module::OrderDetailEntity& order,
                                                     const RefundQuantityMap& quantityMap,
                                                     const RefundSerialMap& serialMap,
                                                     const RefundPromotionSerialMap& promotionSerialMap);
    // Every line of the copy goes back (a quantity above 0).
    static bool isWholeOrderRefund(const data_module::OrderDetailEntity& copy);
};

}  // namespace pos_module
