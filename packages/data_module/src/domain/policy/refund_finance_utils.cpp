/*
 * Splits a finished sale's money so that the refunded quantity gets its part: coupon, goods
 * subtotals, order discount shares and taxable amounts. Nothing is kept between calls; amounts
 * travel as decimal text from one helper to the next. The functions on SkuVoItem expect values
 * whose prices, quantities and promotionType are already filled in. refundOrderDiscount folds the
 * line and child shares over such values and needs the sale's goods subtotal worked out
 * beforehand. Throughout, promotionType decides whether a child scales with the refunded count or
 * is counted by its own quantity.
 */
#include "data_module/src/domain/policy/refund_finance_utils.h"

#include "data_module/src/domain/policy/finance_utils.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/helper/calculator_core.h"
#include "data_module/src/entity/order_detail_entity.h"
#include "data_module/src/helper/algorithm_utils.h"
#include "data_module/src/helper/pricing_arithmetic.h"

namespace data_module {

namespace {

using core_module::CalculatorCore;
using core_module::QuantityElement;
using namespace pricing;

constexpr int64_t kRefundBundleType = 1;

void logRefundAmounts(const std::string& line) {
    core_module::app_log::debug(QString::fromStdString(line));
}

std::string refundTextOrZero(const std::optional<std::string>& text) {
    return text ? *text : std::string("0");
}

// Returns a reference into the promotion, or to one shared empty list when the promotion or its
// items are absent, so callers can loop without a check. The promotion has to outlive the
// reference.
const std::vector<PromotionBundledItem>& refundChildrenOf(const std::optional<PromotionItem>& promotion) {
    static const std::vector<PromotionBundledItem> kNone;
    return promotion && promotion->bundledItems ? *promotion->bundledItems : kNone;
}

// Bundle items go back per refunded bundle; add-on and gift items always whole.
std::string addPromotionCoupon(std::string coupon, const std::optional<PromotionItem>& promotion,
                               const std::string& quantity, bool multiplyMainQuantity) {
    // With an item coupon of 0.50 and qty 2, refunding 3 bundles adds 0.50 * (2 * 3) = 3, while
    // the same item as an add-on adds 0.50 * 2 = 1 whatever the refunded count.
    for (const auto& item : refundChildrenOf(promotion)) {
        const std::string qty = std::to_string(item.qty);
        const std::string part =
            multiplyMainQuantity
                ? multiplyAt(refundTextOrZero(item.couponAmount), multiplyAt(qty, quantity, 9), 9)
                : multiplyAt(refundTextOrZero(item.couponAmount), qty, 9);
        coupon = addAt(coupon, part, 9);
    }
    return coupon;
}

bool goesBackWhole(const SkuVoItem& main) {
    return main.refundQuantity == main.quantity;
}

// The product a line's taxable amount is made of, without the factor.
CalculatorCore refundTaxableBase(const SkuVoItem& value, bool isMainLine) {
    // The promotionType read here is the value's own, so a bundle child must carry the bundle type
    // itself, and its refundQuantity must hold the number of bundles going back. At price 10, a
    // bundle child with qty 2 and 3 bundles refunded gives 10 * 2 * 3 = 60; an add-on child with
    // qty 2 gives 20; a main line with 3 refunded gives 30.
    CalculatorCore amount(value.taxExclusivePrice.text(), 9);
    if (value.promotionType == kRefundBundleType) {
        if (!isMainLine) amount.multiply(value.quantity.toJson());
        amount.multiply(value.refundQuantity.toJson());
    } else {
        amount.multiply(isMainLine ? value.refundQuantity.toJson() : value.quantity.toJson());
    }
    return amount;
}

void logTaxableAmount(const SkuVoItem& value, std::string_view factor) {
    logRefundAmounts("vo.taxExclusivePrice:" + value.taxExclusivePrice.text() + " " +
                     std::to_string(value.promotionType) + " " + value.refundQuantity.toJson() + " " +
                     value.quantity.toJson() + "  " + std::string(factor));
}

}  // namespace

std::pair<std::string, std::string> RefundFinanceUtils::refundCouponShares(
    const OrderDetailInfoList& line, std::optional<QuantityElement> refundQuantity) {
    const QuantityElement q = refundQuantity.value_or(line.returnNums);
    // Leaves before the whole-line test below, which a line with both nums and refund quantity at
    // 0 would otherwise pass, and before the division by count.
    if (q.value == 0) return {"0", "0"};
    const std::string count = q.toJson();
    std::string coupon = multiplyAt(refundTextOrZero(line.couponAmount), count, 9);
    // Absent promotions add nothing, so the three calls can run unconditionally. Only the bundle
    // call multiplies by the refunded count.
    coupon = addPromotionCoupon(std::move(coupon), line.promotionBundledSale, count, true);
    coupon = addPromotionCoupon(std::move(coupon), line.promotionAddPurchase, count, false);
    coupon = addPromotionCoupon(std::move(coupon), line.promotionGiftPurchase, count, false);
    // A whole line pays back its stored total less the coupon, with no detour over a unit price,
    // so no rounding of a unit share can creep in.
    if (q == line.nums) {
        std::string amount = subtractAt(refundTextOrZero(line.finalPriceTaxIncluded), coupon, 9);
        return {std::move(coupon), std::move(amount)};
    }
    // A part of the line is paid back per unit. With a unit price of 5, a line coupon of 0.50 per
    // unit and 2 units refunded, coupon is 1, unitCoupon 0.50 and the amount (5 - 0.50) * 2 = 9.
    const std::string unitCoupon = divideAt(coupon, count, 9);
    std::string amount = CalculatorCore(refundTextOrZero(line.finalPriceIncludingTax), 9)
                             .subtract(unitCoupon)
                             .multiply(count)
                             .raw();
    return {std::move(coupon), std::move(amount)};
}

std::string RefundFinanceUtils::goodsSubtotalExcludingTax(const std::vector<SkuVoItem>& values) {
    std::string total = "0";
    for (const auto& value : values) {
        const std::string mainCount = value.quantity.toJson();
        const std::string children = FinanceUtils::childrenAmountExcludingTax(value);
        const std::string lineAmount = multiplyAt(value.taxExclusivePrice.text(), mainCount, 9);
        logRefundAmounts("vo.taxExclusivePrice:" + value.taxExclusivePrice.text() + "  " + mainCount + " " +
                         lineAmount);
        total = CalculatorCore(total, 9).add(children).add(lineAmount).raw();
    }
    return total;
}

std::string RefundFinanceUtils::refundSubtotalExcludingTax(std::string_view subtotal,
                                                           const SkuVoItem& value) {
    const std::string refundCount = value.refundQuantity.toJson();
    std::string children = "0";
    if (value.promotionType == kRefundBundleType) {
        for (const auto& child : value.sub)
            children =
                addAt(children,
                      multiplyAt(child.taxExclusivePrice.text(), child.quantity.toJson(), refundCount, 9), 9);
    } else if (goesBackWhole(value)) {
        for (const auto& child : value.sub)
            children =
                addAt(children, multiplyAt(child.taxExclusivePrice.text(), child.quantity.toJson(), 9), 9);
    }
    const std::string lineAmount = multiplyAt(value.taxExclusivePrice.text(), refundCount, 9);
    logRefundAmounts("subTotalAmount;:  " + children + " " + value.taxExclusivePrice.text() + " " +
                     lineAmount);
    // The running subtotal comes back enlarged by this line, so a caller starts with "0" and feeds
    // each result into the next call.
    return CalculatorCore(subtotal, 9).add(children).add(lineAmount).raw();
}

std::string RefundFinanceUtils::refundOrderDiscount(std::string_view orderDiscount,
                                                    std::string_view goodsSubtotal,
                                                    const std::vector<SkuVoItem>& values) {
    logRefundAmounts("含税商品总额： " + std::string(goodsSubtotal));
    std::string total = "0";
    for (const auto& value : values) {
        // Both shares are worked out, but just the refunded one enters the total; the sold share
        // is logged. goodsSubtotal must cover the whole sale, not the refunded part, because it is
        // the denominator of the shares.
        const auto [sold, refunded] = lineOrderDiscountShare(value, orderDiscount, goodsSubtotal);
        logRefundAmounts("主商品折扣分摊：" + sold + " " + refunded);
        std::string children = "0";
        for (const auto& child : value.sub)
            children = addAt(children,
                             childOrderDiscountShare(value, child, orderDiscount, goodsSubtotal).second, 9);
        total = CalculatorCore(total, 9).add(refunded).add(children).raw();
    }
    return total;
}

std::pair<std::string, std::string> RefundFinanceUtils::lineOrderDiscountShare(
    const SkuVoItem& value, std::string_view orderDiscount, std::string_view goodsSubtotal) {
    const std::string soldCount = value.quantity.toJson();
    const std::string lineAmount =
        CalculatorCore(value.taxExclusivePrice.text()).multiply(soldCount).exactText();
    // The sold line gets its part of the discount first, then that is scaled down per unit. With a
    // discount of 10 on a subtotal of 100, a price of 20, 3 sold and 1 refunded, sold is 0.1 * 60
    // = 6 and refunded 6 / 3 * 1 = 2.
    std::string sold = multiplyAt(pricingQuotient(orderDiscount, goodsSubtotal), lineAmount, 9);
    std::string refunded = multiplyAt(pricingQuotient(sold, soldCount), value.refundQuantity.toJson(), 9);
    return {std::move(sold), std::move(refunded)};
}

std::pair<std::string, std::string> RefundFinanceUtils::childOrderDiscountShare(
    const SkuVoItem& main, const SkuVoItem& child, std::string_view orderDiscount,
    std::string_view goodsSubtotal) {
    const bool bundleChild = child.promotionType == kRefundBundleType;
    // add-on and gift items share the discount only when their line goes back whole
    if (!bundleChild && !goesBackWhole(main)) return {"0", "0"};
    const std::string mainSold = main.quantity.toJson();
    // A bundle child's quantity is per bundle, so it is multiplied by the bundles sold; other
    // children already carry their full count. Price 5 and qty 2 on a main line sold 3 times gives
    // 30 for a bundle child and 10 for an add-on.
    const std::string childAmount = CalculatorCore(child.taxExclusivePrice.text())
                                        .multiply(child.quantity.toJson())
                                        .multiply(bundleChild ? mainSold : std::string("1"))
                                        .exactText();
    std::string sold = multiplyAt(pricingQuotient(orderDiscount, goodsSubtotal), childAmount, 9);
    // For a non-bundle child this divides and multiplies by the same sold count, which hands back
    // its whole share. For a bundle child with a sold share of 3, 3 bundles sold and 1 refunded,
    // it gives 3 / 3 * 1 = 1.
    std::string refunded =
        multiplyAt(pricingQuotient(sold, mainSold), bundleChild ? main.refundQuantity.toJson() : mainSold, 9);
    logRefundAmounts("1主商品折扣分摊：" + sold + " " + refunded);
    return {std::move(sold), std::move(refunded)};
}

std::string RefundFinanceUtils::getSkuTaxableAmountBeforeDiscount(const SkuVoItem& value, bool isMainLine) {
    logTaxableAmount(value, "1");
    // Shares refundTaxableBase with getSkuTaxableAmount, so the amounts before and after discount
    // differ by the factor alone and cannot drift apart in how quantities are counted.
    return refundTaxableBase(value, isMainLine).raw();
}

std::string RefundFinanceUtils::getSkuTaxableAmount(const SkuVoItem& value, std::string_view factor,
                                                    bool isMainLine) {
    logTaxableAmount(value, factor);
    return refundTaxableBase(value, isMainLine).multiply(factor).raw();
}

}  // namespace data_module
