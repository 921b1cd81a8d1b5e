#pragma once

#include "pos_module/src/screen/promotion/promotion_serials.h"
#include "zq_json_kit/src/state_fields.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace pos_module {

struct PromotionInitialEvent {
    QString toString() const { return QStringLiteral("PromotionInitialEvent"); }
};
struct PromotionToggleSelectStatus {
    std::shared_ptr<const data_module::PromotionAction> promotion;
};
struct PromotionSelectSerialEvent {
    data_module::PromotionBundledItem item;
    std::vector<std::string> serials;
};
struct PromotionRemoveSerialEvent {
    int64_t itemId = 0;
    std::string serial;
};

using PromotionEvent = std::variant<PromotionInitialEvent, PromotionToggleSelectStatus,
                                    PromotionSelectSerialEvent, PromotionRemoveSerialEvent>;

// The promotion chooser of one cart line. Promotions are compared by identity.
struct PromotionState {
    PAVU_STATE(PromotionState);
    PAVU_FIELD(bool, isLoading) = true;
    PAVU_FIELD(bool, allowBuyMainItem) = true;             // true in every state
    PAVU_FIELD(PromotionList, promotions);                 // offered, in the server's order
    PAVU_FIELD(std::vector<int64_t>, selectedPromotions);  // ids, in the order chosen
    PAVU_FIELD(PromotionItemSerials, selectedSerials);     // promotion item id -> its chosen serial numbers

    bool isSelected(int64_t promotionId) const;
    // What the serial selector of one item must not offer: the serials chosen here for the other
    // items, those of the other carts, those of the current cart's other lines with their
    // promotion items, and the line's own.
    std::vector<std::string> excludedSerials(int64_t itemId, const std::string& lineUuid) const;

    // "PromotionState(isLoading: false, allowBuyMainItem: true, promotions: [...], ...)"
    QString toString() const;
};

}  // namespace pos_module
