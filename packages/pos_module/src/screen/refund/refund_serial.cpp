/*
 * Decides which goods sold under a promotion line go back with a given refund quantity, and how
 * many serial numbers of each. The item list is picked by the line's promotion type and then
 * narrowed to items that carry a number, while the count per item is worked out apart. Both the
 * narrowing and the count treat an add-on purchase as all or nothing, through the same whole-line
 * test. The rest copies a serial entry and turns it into text.
 */
#include "pos_module/src/screen/refund/refund_serial.h"

#include "data_module/src/entity/order_detail_entity.h"
#include "pos_module/src/helper/utils/order_codes.h"

#include <QStringList>

#include <algorithm>

namespace pos_module {
namespace {

bool refundSerialHasNumber(const data_module::PromotionBundledItem& item) {
    // A list of nothing but empty strings counts as having no number. refundCubitsInitial skips
    // empty strings, so such an item would otherwise become a group without rows.
    return item.serial && std::any_of(item.serial->begin(), item.serial->end(),
                                      [](const std::string& serial) { return !serial.empty(); });
}

bool refundSerialIsWholeLine(const data_module::OrderDetailInfoList& line, int64_t refundQuantity) {
    return core_module::QuantityElement::from(refundQuantity).value == line.nums.value;
}

}  // namespace

RefundSerial RefundSerial::copyWith(std::optional<bool> selected) const {
    auto copy = *this;
    if (selected) copy.isSelected = *selected;
    return copy;
}

QString RefundSerial::toString() const {
    return QStringLiteral("RefundSerial(serialNo: %1, specification: %2, isSelected: %3)")
        .arg(QString::fromStdString(serialNo),
             specification ? QString::fromStdString(*specification) : QStringLiteral("null"),
             isSelected ? QStringLiteral("true") : QStringLiteral("false"));
}

QString refundSerialsText(const std::vector<RefundSerial>& serials) {
    QStringList texts;
    for (const auto& serial : serials) texts << serial.toString();
    return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

std::vector<data_module::PromotionBundledItem> refundPromotionBundleItems(
    const data_module::OrderDetailInfoList& line) {
    // Stays null for a line of another promotion type. The return below therefore tests three
    // things in turn: the type, the promotion and its item list.
    const std::optional<data_module::PromotionItem>* promotion = nullptr;
    if (line.promotionActType == order_code::kBundleLine) promotion = &line.promotionBundledSale;
    if (line.promotionActType == order_code::kAddOnLine) promotion = &line.promotionAddPurchase;
    if (!promotion || !*promotion || !(*promotion)->bundledItems) return {};
    return {(*promotion)->bundledItems->begin(), (*promotion)->bundledItems->end()};
}

std::vector<data_module::PromotionBundledItem> refundPromotionSerialItems(
    const data_module::OrderDetailInfoList& line, int64_t refundQuantity) {
    std::vector<data_module::PromotionBundledItem> items;
    // add-on goods go back only with the whole line
    if (line.promotionActType == order_code::kAddOnLine && !refundSerialIsWholeLine(line, refundQuantity))
        return items;
    for (auto& item : refundPromotionBundleItems(line))
        if (refundSerialHasNumber(item)) items.push_back(std::move(item));
    return items;
}

int64_t refundPromotionRequiredQty(const data_module::OrderDetailInfoList& line,
                                   const data_module::PromotionBundledItem& item, int64_t refundQuantity) {
    // A bundle item scales with the main units: 2 units of a bundle with 3 of this item need 6
    // numbers. An add-on item's quantity belongs to the line as a whole, so it is not multiplied.
    if (line.promotionActType == order_code::kBundleLine) return refundQuantity * item.qty;
    if (line.promotionActType == order_code::kAddOnLine)
        return refundSerialIsWholeLine(line, refundQuantity) ? item.qty : 0;
    return 0;
}

}  // namespace pos_module
