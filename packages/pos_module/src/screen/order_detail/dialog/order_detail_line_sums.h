#pragma once

#include <QString>

#include <cstdint>
#include <string>

namespace data_module {
struct OrderDetailInfoList;
struct PromotionItem;
}  // namespace data_module

namespace pos_module {

// How one line of the order detail's products table reads: the source kind and the refund order's
// refundStatus decide the refund sums.
struct OrderDetailLineContext {
    bool refundSource = false;
    int64_t refundStatus = 0;
};

// Sums of a line, each product and sum at 9 decimals; absent values count as 0.
struct OrderDetailLineSums {
    // The line's origin price with the origin prices of its bundle, add-on and gift items.
    static std::string originPriceSum(const data_module::OrderDetailInfoList& line);
    // The final prices of an add-on line's items times their quantity.
    static std::string addOnFinalSum(const data_module::OrderDetailInfoList& line);
    // What the refund line gives back, its bundle items with it; the add-on items only while they
    // went back with the whole line.
    static std::string refundLineTotal(const data_module::OrderDetailInfoList& line,
                                       const OrderDetailLineContext& context);
};

// A line of a refunded refund order that went back only in part (bundles never count so).
bool isPartlyRefunded(const data_module::OrderDetailInfoList& line, const OrderDetailLineContext& context);
// The promotion record of the line's kind: bundle, add-on or gift; none for other kinds.
const data_module::PromotionItem* promotionRecordOf(const data_module::OrderDetailInfoList& line);
// The line quantity as a whole number for the promotion popup, 1 when it is none.
int64_t promotionPopupCount(const data_module::OrderDetailInfoList& line);

}  // namespace pos_module
