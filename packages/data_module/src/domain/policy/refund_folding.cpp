/*
 * Reduces the lines of a refund to its document figures: discount, children's tax and coupon, and
 * filters out goods lines with nothing to return. The sums start at "0", which is also the answer
 * for an empty list, and go through the same add helper so that they round alike. Whether a line
 * goes back whole decides if some promotion children take part.
 */
#include "data_module/src/domain/policy/refund_folding.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/helper/calculator_core.h"
#include "data_module/src/entity/order_detail_entity.h"
#include "data_module/src/vo/pos_info_vo.h"

#include <algorithm>

namespace data_module {

namespace {

constexpr int kRefundFoldingScale = 9;

std::string refundFoldingAdd(const std::string& sum, const std::string& addend) {
    return core_module::roundDecimalText(
        core_module::CalculatorCore(sum, kRefundFoldingScale).add(addend).exactText(), kRefundFoldingScale);
}

std::string refundFoldingSubtract(const std::string& from, const std::string& subtrahend) {
    return core_module::roundDecimalText(
        core_module::CalculatorCore(from, kRefundFoldingScale).subtract(subtrahend).exactText(),
        kRefundFoldingScale);
}

// Compares the numeric values alone, not the whole QuantityElement.
bool refundFoldingWholeLine(const SkuVoItem& line) {
    return line.quantity.value == line.refundQuantity.value;
}

}  // namespace

std::string RefundFolding::discount(const std::vector<SkuVoItem>& lines) {
    std::string sum = "0";
    for (const auto& line : lines) {
        std::string price = line.priceTaxIncluded;
        std::string total = line.totalAmount.text();
        if (refundFoldingWholeLine(line) || line.promotionType != SkuVoItem::kAddOn) {
            for (const auto& child : line.sub) {
                price = refundFoldingAdd(price, child.priceTaxIncluded);
                total = refundFoldingAdd(total, child.totalAmount.text());
            }
        }
        core_module::app_log::debug(QString::fromStdString("item.totalAmount:" + price + " " + total));
        sum = refundFoldingAdd(sum, refundFoldingSubtract(price, total));
    }
    return sum;
}

std::string RefundFolding::childTax(const std::vector<SkuVoItem>& lines) {
    std::string sum = "0";
    for (const auto& line : lines) {
        const bool partOnlyPromotion =
            line.promotionType == SkuVoItem::kAddOn || line.promotionType == SkuVoItem::kGift;
        // Unlike in discount, a gift line is left out here as well when it goes back in part.
        if (partOnlyPromotion && !refundFoldingWholeLine(line)) continue;
        std::string children = "0";
        for (const auto& child : line.sub) children = refundFoldingAdd(children, child.taxAmount.text());
        sum = refundFoldingAdd(sum, children);
    }
    return sum;
}

std::string RefundFolding::coupon(const std::vector<OrderDetailInfoList>& soldLines,
                                  const CouponShareOf& couponShareOf) {
    std::string sum = "0";
    // The callback runs once per line, in order. An empty std::function throws
    // std::bad_function_call as soon as there is a line.
    for (const auto& line : soldLines) sum = refundFoldingAdd(sum, couponShareOf(line));
    return sum;
}

std::vector<PosInfoVo> RefundFolding::countedLines(std::vector<PosInfoVo> lines) {
    // Keeps the order of the remaining lines; a negative quantity is kept too.
    std::erase_if(lines, [](const PosInfoVo& line) { return line.nums.value == 0; });
    return lines;
}

}  // namespace data_module
