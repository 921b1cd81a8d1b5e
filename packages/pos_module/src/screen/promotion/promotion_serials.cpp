/*
 * Compares the serials held by promotion items with the number each kind requires, and copies or
 * collects those serials. The check stops at the first mismatch, which the validating function
 * turns into a toast and a false result. Promotions are never changed in place: new serials go
 * into copied items, and those into a new promotion.
 */
#include "pos_module/src/screen/promotion/promotion_serials.h"

#include "core_module/src/ui/component/toast.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/display_text.h"

namespace pos_module {
namespace {

using data_module::PromotionKind;

// An item without a serial list counts as zero, the same as one with an empty list.
int64_t promotionSerialCount(const data_module::PromotionBundledItem& item) {
    return item.serial ? static_cast<int64_t>(item.serial->size()) : 0;
}

}  // namespace

std::optional<PromotionSerialShortfall> findPromotionSerialShortfall(const PromotionList& promotions,
                                                                     core_module::QuantityElement quantity) {
    for (const auto& promotion : promotions) {
        if (!promotion) continue;
        const auto kind = promotion->kind();
        for (const auto& item : promotion->bundledItems) {
            if (!item.isSerial.value_or(false)) continue;
            const int64_t count = promotionSerialCount(item);
            // One whole unit is 10000 here. A line quantity of 2 (20000) with an item qty of 3
            // requires 60000, so exactly 6 serials pass. Too many fail as well as too few, and a
            // product such as 15000 matches no whole count.
            if (kind == PromotionKind::bundle) {
                // in the scaled units of a quantity: line quantity x item qty, exact
                const int64_t required = quantity.value * item.qty;
                if (count * 10000 != required)
                    return PromotionSerialShortfall{QString::fromStdString(item.name),
                                                    core_module::QuantityElement(required, false).toString()};
            } else if (kind == PromotionKind::addOn || kind == PromotionKind::gift) {
                // The line quantity plays no part for these kinds: a qty of 2 needs 2 serials
                // whether the line holds one unit or five.
                if (count != item.qty)
                    return PromotionSerialShortfall{QString::fromStdString(item.name),
                                                    QString::number(item.qty)};
            }
        }
    }
    return std::nullopt;
}

bool validatePromotionSerials(const PromotionList& promotions, core_module::QuantityElement quantity) {
    const auto shortfall = findPromotionSerialShortfall(promotions, quantity);
    if (!shortfall) return true;
    // The arguments fill the text in this order: item name, then required quantity.
    core_module::showToast(formatWithArgs(pos_module::PosTexts::current().tip_activity_serial_count_legal(),
                                          {shortfall->itemName, shortfall->required}));
    return false;
}

// nullopt keeps the serials copied from item, whereas an empty list replaces them with none.
data_module::PromotionBundledItem copyWithSerial(const data_module::PromotionBundledItem& item,
                                                 std::optional<std::vector<std::string>> serial) {
    data_module::PromotionBundledItem copy = item;  // the tax selection fields come along
    if (serial) copy.serial = std::move(*serial);
    return copy;
}

std::shared_ptr<const data_module::PromotionAction> promotionWithItemSerials(
    const data_module::PromotionAction& promotion, const PromotionItemSerials& chosen) {
    std::vector<data_module::PromotionBundledItem> items;
    items.reserve(promotion.bundledItems.size());
    for (const auto& item : promotion.bundledItems) {
        // Looked up by item id, so entries in chosen that match no item of this promotion are
        // ignored.
        const auto entry = chosen.find(item.id);
        items.push_back(copyWithSerial(item, entry == chosen.end()
                                                 ? std::nullopt
                                                 : std::optional<std::vector<std::string>>(entry->second)));
    }
    return promotion.copyWithBundledItems(std::move(items));
}

std::vector<std::string> promotionSerials(const data_module::SkuItem& line) {
    std::vector<std::string> serials;
    if (!line.promotion) return serials;
    const auto kind = line.promotion->kind();
    if (kind != PromotionKind::gift && kind != PromotionKind::addOn && kind != PromotionKind::bundle)
        return serials;
    for (const auto& item : line.promotion->bundledItems) {
        // An item not marked as serial-tracked is skipped even if it holds a list, in line with
        // the count check above.
        if (!item.isSerial.value_or(false) || !item.serial) continue;
        serials.insert(serials.end(), item.serial->begin(), item.serial->end());
    }
    return serials;
}

}  // namespace pos_module
