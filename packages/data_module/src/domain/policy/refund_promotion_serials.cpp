/*
 * Works out which serial numbers of a sale line's promotion children go back with a refund. The
 * promotion kind and the refunded quantity first choose the child list, then each child's quantity
 * becomes a count, and that many serials are taken from the front of its list. The functions only
 * read the line and share no state. A null child list means that nothing goes back and gives an
 * empty result.
 */
#include "data_module/src/domain/policy/refund_promotion_serials.h"

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/entity/order_detail_entity.h"

namespace data_module {

namespace {

constexpr int64_t kSerialsBundleAct = 1;
constexpr int64_t kSerialsAddOnAct = 2;

// The pointer leads into the line's own promotion, so it is valid only while that line lives
// unchanged. A missing promotion and a missing list both give null.
const std::vector<PromotionBundledItem>* serialChildrenOf(const std::optional<PromotionItem>& promotion) {
    return promotion && promotion->bundledItems ? &*promotion->bundledItems : nullptr;
}

const std::vector<PromotionBundledItem>* serialChildrenGoingBack(const OrderDetailInfoList& line,
                                                                 int64_t refundQuantity) {
    if (line.promotionActType == kSerialsBundleAct) return serialChildrenOf(line.promotionBundledSale);
    // add-on items go back only with the whole line
    if (line.promotionActType == kSerialsAddOnAct &&
        core_module::QuantityElement::from(refundQuantity).value == line.nums.value)
        return serialChildrenOf(line.promotionAddPurchase);
    return nullptr;
}

std::vector<std::string> firstSerials(const std::optional<std::vector<std::string>>& serials, int64_t count) {
    std::vector<std::string> chosen;
    if (!serials) return chosen;
    for (const auto& serial : *serials) {
        // Checked before each push, so a count of zero or less yields nothing. Blank serials do
        // not use up the count: "A", "", "B" with count 2 gives A and B.
        if (static_cast<int64_t>(chosen.size()) >= count) break;
        if (!serial.empty()) chosen.push_back(serial);
    }
    return chosen;
}

}  // namespace

std::vector<RefundPromotionSerialSelection> refundPromotionSerialSelections(const OrderDetailInfoList& line,
                                                                            int64_t refundQuantity) {
    std::vector<RefundPromotionSerialSelection> selections;
    const auto* children = serialChildrenGoingBack(line, refundQuantity);
    if (!children) return selections;
    const bool perBundle = line.promotionActType == kSerialsBundleAct;
    for (const auto& child : *children) {
        // A bundle child with qty 2 gives 6 serials when 3 bundles go back. An add-on child uses
        // its qty unscaled, because the list is only reached when the whole line returns.
        const int64_t count = perBundle ? refundQuantity * child.qty : child.qty;
        auto serials = firstSerials(child.serial, count);
        if (!serials.empty()) selections.push_back({.id = child.id, .serials = std::move(serials)});
    }
    return selections;
}

}  // namespace data_module
