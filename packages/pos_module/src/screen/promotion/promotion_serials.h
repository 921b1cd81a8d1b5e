#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/value_object/promotion_action.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace data_module {
struct SkuItem;
}

// The serial numbers a cart line's promotion items carry: shared by the line editor, the promotion
// chooser, the refunds and the settlement.
namespace pos_module {

using PromotionList = std::vector<std::shared_ptr<const data_module::PromotionAction>>;
// Chosen serials per promotion item id.
using PromotionItemSerials = std::map<int64_t, std::vector<std::string>>;

// The first serial-tracked item whose serial count misses its requirement.
struct PromotionSerialShortfall {
    QString itemName;
    QString required;  // quantity text
};

// A bundle item needs line quantity x item qty serials; an add-on or gift item exactly its qty;
// other kinds and items without serial tracking need nothing.
std::optional<PromotionSerialShortfall> findPromotionSerialShortfall(const PromotionList& promotions,
                                                                     core_module::QuantityElement quantity);
// As findPromotionSerialShortfall; a shortfall is shown as a toast and answers false.
bool validatePromotionSerials(const PromotionList& promotions, core_module::QuantityElement quantity);

// The item with every field, tax selection included; `serial` replaced when a list is given.
data_module::PromotionBundledItem copyWithSerial(const data_module::PromotionBundledItem& item,
                                                 std::optional<std::vector<std::string>> serial);

// A new promotion of the same kind whose items carry the serials chosen for their ids (none when
// an item has no entry). The copy holds a list of its own: the offer's items stay as they were.
std::shared_ptr<const data_module::PromotionAction> promotionWithItemSerials(
    const data_module::PromotionAction& promotion, const PromotionItemSerials& chosen);

// For a gift, add-on or bundle line: the serial lists of its serial-tracked items in item order;
// empty for any other line.
std::vector<std::string> promotionSerials(const data_module::SkuItem& line);

}  // namespace pos_module
