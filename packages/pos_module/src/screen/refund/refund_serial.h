#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace data_module {
struct OrderDetailInfoList;
struct PromotionBundledItem;
}  // namespace data_module

namespace pos_module {

// One sold serial number offered for return.
struct RefundSerial {
    std::string serialNo;
    std::optional<std::string> specification;  // shown by the mobile selector only
    bool isSelected = false;

    // The specification is a label: two entries of the same number and tick are the same choice.
    bool operator==(const RefundSerial& other) const {
        return serialNo == other.serialNo && isSelected == other.isSelected;
    }
    RefundSerial copyWith(std::optional<bool> selected = std::nullopt) const;
    QString toString() const;
};

QString refundSerialsText(const std::vector<RefundSerial>& serials);

// The goods that came with a promotion line: a bundle sale's or an add-on purchase's items, none
// for other lines.
std::vector<data_module::PromotionBundledItem> refundPromotionBundleItems(
    const data_module::OrderDetailInfoList& line);

// The items whose serial numbers go back with `refundQuantity` main units: every item with a
// serial number in a bundle sale, an add-on purchase's only when the whole line goes back.
std::vector<data_module::PromotionBundledItem> refundPromotionSerialItems(
    const data_module::OrderDetailInfoList& line, int64_t refundQuantity);

// How many serial numbers of `item` go back with `refundQuantity` main units.
int64_t refundPromotionRequiredQty(const data_module::OrderDetailInfoList& line,
                                   const data_module::PromotionBundledItem& item, int64_t refundQuantity);

}  // namespace pos_module
