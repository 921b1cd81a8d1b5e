// The refund line allocation of RefundFinanceUtils: one refund value per sale line, priced from the
// stored sale, with its share of the order discount and the sale's tax snapshot scaled to the
// refunded quantity.

#include "data_module/src/domain/policy/refund_finance_utils.h"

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

using enum SkuVoItem::PromotionType;
// These two are matched against the sale line's promotionActType, a different numbering from the
// PromotionType enumerators that go into SkuVoItem::promotionType.
constexpr int64_t kRefundActPriceDrop = 4;
constexpr int64_t kRefundActPresale = 5;

void logRefundLine(const std::string& line) {
    core_module::app_log::debug(QString::fromStdString(line));
}

std::string refundLineText(const std::optional<std::string>& text) {
    return text ? *text : std::string("0");
}

// Gives a reference into the promotion or to a shared empty list, so the promotion must stay alive
// while the items are being read.
const std::vector<PromotionBundledItem>& refundLineChildren(const PromotionItem& promotion) {
    static const std::vector<PromotionBundledItem> kNone;
    return promotion.bundledItems ? *promotion.bundledItems : kNone;
}

// Sets identity, quantities and tax rate; the price functions below need quantity and rate in
// place, since they multiply by the one and take the tax out with the other. An absent rate counts
// as "0".
SkuVoItem newRefundMainValue(const OrderDetailInfoList& line) {
    SkuVoItem value;
    value.skuId = line.id.value_or(0);
    value.quantity = line.nums;
    value.refundQuantity = line.returnNums;
    value.rate = refundLineText(line.goodTaxRate);
    value.goodsTaxType = line.goodsTaxType;
    return value;
}

SkuVoItem newRefundChildValue(const SkuVoItem& main, const PromotionBundledItem& item,
                              int64_t promotionType) {
    SkuVoItem child;
    child.promotionType = promotionType;
    child.skuId = item.skuId;
    // This stays the item's count within one promotion and is not multiplied by the main quantity.
    // The next line copies the main line's refunded count, which is what refundTaxableBase
    // multiplies a bundle child by.
    child.quantity = QuantityElement::from(item.qty);
    child.refundQuantity = main.refundQuantity;
    child.orderQuantity = main.quantity;
    child.rate = item.goodTaxRate.value_or("");
    child.goodsTaxType = item.goodsTaxType;
    child.name = item.name;
    // the entity cannot tell an absent specification from an empty one
    child.specificationName = item.attributeValue.empty() ? std::string("0") : item.attributeValue;
    return child;
}

void priceRefundPlain(SkuVoItem& value, const OrderDetailInfoList& line) {
    value.taxInclusivePrice = atScale(refundLineText(line.priceIncludingTax), 9);
    // The rate has to be set before this call. It is a percentage: 11.50 at rate 15 becomes 10.
    value.taxExclusivePrice = netAt9(value.taxInclusivePrice.text(), value.rate);
}

// A price drop or presale: `netReductionTotal` of the sold quantity comes off `priceBefore`; the
// tax-exclusive price keeps the share the reduction leaves of the net amount.
void priceRefundReduction(SkuVoItem& value, const OrderDetailInfoList& line,
                          const std::string& netReductionTotal, const std::string& priceBefore) {
    const std::string soldCount = value.quantity.toJson();
    const std::string netBefore = netAt9(priceBefore, value.rate);
    // The reduction is turned into a percentage of the net amount before it. With priceBefore
    // 11.50 at rate 15, netBefore is 10; a net reduction of 6 over 3 units gives 6 * 100 / (10 *
    // 3) = 20.
    const std::string percent = divideAt(CalculatorCore(netReductionTotal).multiply("100").exactText(),
                                         multiplyAt(netBefore, soldCount, 9), 9);
    // Goes on from that 20 percent: kept is 1 - 20 * 0.01 = 0.8, and the tax-exclusive price
    // becomes 10 * 0.8 = 8. A reduction of zero leaves kept at 1 and the price at netBefore.
    const std::string kept =
        CalculatorCore("1", 11).subtract(CalculatorCore(percent).multiply("0.01").exactText()).raw();
    // The stored price already has the reduction taken off, so it is used as it stands;
    // priceBefore serves the tax-exclusive side alone.
    value.taxInclusivePrice = atScale(refundLineText(line.priceIncludingTax), 9);
    value.taxExclusivePrice = multiplyAt(netBefore, kept, 9);
    value.goodsDiscountRate = percent;
    core_module::app_log::debug(QString::fromStdString(
        "sku.originPrice: 含税单价：" + value.taxInclusivePrice.text() + " 商品折扣前含税单价：" +
        priceBefore + " ===不含税单价：" + netBefore + "==商品折扣率：" + percent));
    core_module::app_log::debug(QString::fromStdString("当前商品价格: 不含税折扣额：" + netReductionTotal +
                                                       " " + percent + " " + value.taxExclusivePrice.text()));
}

void priceRefundPriceDrop(SkuVoItem& value, const OrderDetailInfoList& line) {
    value.promotionType = kPriceDrop;
    const std::string drop = refundLineText(line.dropPrice);
    // The net reduction is taken over the whole sold quantity, as priceRefundReduction expects,
    // while priceBefore below is per unit. A stored price of 9.20 with a drop of 2.30 gives a
    // priceBefore of 11.50.
    const std::string netDropTotal = netAt9(multiplyAt(drop, value.quantity.toJson(), 9), value.rate);
    const std::string priceBefore =
        addAt(atScale(refundLineText(line.priceIncludingTax), 9), atScale(drop, 9), 9);
    priceRefundReduction(value, line, netDropTotal, priceBefore);
}

void priceRefundPresale(SkuVoItem& value, const OrderDetailInfoList& line) {
    value.promotionType = kPresale;
    std::optional<std::string> deductible, deposit;
    if (line.promotionPresale) {
        deductible = line.promotionPresale->deductibleAmount;
        deposit = line.promotionPresale->depositAmount;
    }
    // What the customer gains per unit is the part of the deductible beyond the deposit paid: a
    // deposit of 10 that counts for 15 reduces the price by 5. Without presale data both texts are
    // "0", so the reduction is zero and the price stays as stored.
    const std::string reduction = subtractAt(refundLineText(deductible), refundLineText(deposit), 9);
    const std::string netReductionTotal =
        netAt9(CalculatorCore(reduction).multiply(value.quantity.toJson()).exactText(), value.rate);
    const std::string priceBefore = addAt(refundLineText(line.priceIncludingTax), reduction, 9);
    priceRefundReduction(value, line, netReductionTotal, priceBefore);
}

// The promotion's price spread over its items in proportion to their retail value; gifts cost 0.
void priceRefundAddOnOrGift(SkuVoItem& value, const OrderDetailInfoList& line, const PromotionItem& promotion,
                            int64_t promotionType) {
    value.promotionType = promotionType;
    priceRefundPlain(value, line);
    // A price of "0" makes every share below zero, which is how gift items end up free without a
    // branch of their own.
    const std::string promotionPrice =
        promotionType == kAddOn ? refundLineText(promotion.addPrice) : std::string("0");
    logRefundLine("主商品价格：" + value.taxInclusivePrice.text() + "不含税单价：" +
                  value.taxExclusivePrice.text());
    const auto& items = refundLineChildren(promotion);
    // The retail total needs a pass of its own, because each item's share is measured against the
    // sum of all of them.
    std::string retailTotal = "0";
    for (const auto& item : items)
        retailTotal = addAt(
            retailTotal, CalculatorCore(item.retailPrice).multiply(std::to_string(item.qty)).exactText(), 9);
    for (const auto& item : items) {
        // Children of a gift line carry the add-on type too; the gift kind is kept on the main
        // value. The shared helpers for discount shares and taxable amounts tell just bundle
        // children apart from the rest.
        SkuVoItem child = newRefundChildValue(value, item, kAddOn);
        const std::string qty = std::to_string(item.qty);
        const std::string itemValue = multiplyAt(item.retailPrice, qty, 9);
        // With a promotion price of 30, an item with retail price 10 and qty 2 is worth 20 and
        // another with 40 and qty 1 is worth 40, so retailTotal is 60. The first gets 30 * 20 / 60
        // = 10, or 5 per piece after the next division; the second gets 20.
        const std::string share =
            pricingQuotient(CalculatorCore(promotionPrice).multiply(itemValue).exactText(), retailTotal);
        child.taxInclusivePrice = atScale(pricingQuotient(share, qty), 9);
        child.taxExclusivePrice = netAt9(child.taxInclusivePrice.text(), child.rate);
        logRefundLine("总的含税金额：retailPrice:" + retailTotal + " 含税单价:" +
                      child.taxInclusivePrice.text() + " 不含税单价：" + child.taxExclusivePrice.text());
        // Children are appended in the order of the promotion's items, and the order builder pairs
        // them with those items by index. Skipping or sorting an item here would attach amounts to
        // the wrong goods.
        value.sub.push_back(std::move(child));
    }
}

void priceRefundBundle(SkuVoItem& value, const OrderDetailInfoList& line, const PromotionItem& promotion) {
    value.promotionType = kBundle;
    priceRefundPlain(value, line);
    logRefundLine("活动的价格：" + refundLineText(promotion.bundledPrice));
    for (const auto& item : refundLineChildren(promotion)) {
        SkuVoItem child = newRefundChildValue(value, item, kBundle);
        // Bundle items bring their own price, so nothing is spread here; the bundle's price is
        // only logged.
        child.taxInclusivePrice = atScale(item.priceIncludingTax, 9);
        child.taxExclusivePrice = netAt9(child.taxInclusivePrice.text(), child.rate);
        logRefundLine("总的含税金额 " + item.priceIncludingTax + " 含税单价:" +
                      child.taxInclusivePrice.text() + " 不含税单价：" + child.taxExclusivePrice.text());
        value.sub.push_back(std::move(child));
    }
}

// The first match wins, so a line is priced under one promotion at most and value.sub holds the
// children of that one. The attached promotion parts are tested before promotionActType, and a
// line matching nothing keeps its plain price.
SkuVoItem pricedRefundValue(const OrderDetailInfoList& line) {
    SkuVoItem value = newRefundMainValue(line);
    logRefundLine("退款数量：" + value.refundQuantity.toJson());
    if (line.promotionAddPurchase)
        priceRefundAddOnOrGift(value, line, *line.promotionAddPurchase, kAddOn);
    else if (line.promotionBundledSale)
        priceRefundBundle(value, line, *line.promotionBundledSale);
    else if (line.promotionGiftPurchase)
        priceRefundAddOnOrGift(value, line, *line.promotionGiftPurchase, kGift);
    else if (line.promotionActType == kRefundActPriceDrop)
        priceRefundPriceDrop(value, line);
    else if (line.promotionActType == kRefundActPresale)
        priceRefundPresale(value, line);
    else {
        priceRefundPlain(value, line);
        logRefundLine("当前价格1：" + value.taxInclusivePrice.text() + " *** " + rateFraction(value.rate) +
                      "  ***  " + value.taxExclusivePrice.text());
    }
    return value;
}

// Needs prices, quantities and promotionType to be final. With 3 units refunded at 10, rate 15 and
// factor 0.9, the taxable amounts are 30 before and 27 after discount, the taxes 4.50 and 4.05,
// priceTaxIncluded 34.50 and totalAmount 31.05.
void setRefundAmounts(SkuVoItem& value, std::string_view factor, bool isMainLine) {
    value.taxableAmountBeforeDiscount =
        RefundFinanceUtils::getSkuTaxableAmountBeforeDiscount(value, isMainLine);
    value.taxableAmount = RefundFinanceUtils::getSkuTaxableAmount(value, factor, isMainLine);
    value.taxAmountBeforeDiscount =
        CalculatorCore(value.taxableAmountBeforeDiscount, 9).multiply(value.rate).divide("100").raw();
    value.taxAmount = CalculatorCore(value.taxableAmount.text(), 9).multiply(value.rate).divide("100").raw();
    value.priceTaxIncluded = addAt(value.taxAmountBeforeDiscount, value.taxableAmountBeforeDiscount, 9);
    value.totalAmount = addAt(value.taxAmount.text(), value.taxableAmount.text(), 9);
}

std::pair<std::vector<SkuVoItem>, std::string> refundSkuVoList(
    std::string_view orderDiscount, bool isTaxFree, const std::vector<OrderDetailInfoList>& lines) {
    std::vector<SkuVoItem> values;
    values.reserve(lines.size());
    // All lines are priced before anything is summed, because the discount shares and the factor
    // depend on totals over the complete list. A line with returnNums 0 gets a value as well, so
    // that values and lines keep the same indexes.
    for (const auto& line : lines) values.push_back(pricedRefundValue(line));

    std::string refundSubtotal = "0";
    for (const auto& value : values)
        refundSubtotal = RefundFinanceUtils::refundSubtotalExcludingTax(refundSubtotal, value);
    logRefundLine("部分商品不含税商品总额：" + refundSubtotal);
    // Two subtotals with different roles: this one covers the sold quantities and is the base for
    // sharing out the discount, while refundSubtotal covers what goes back and is the base of the
    // factor.
    const std::string goodsSubtotal = RefundFinanceUtils::goodsSubtotalExcludingTax(values);
    std::string refundDiscount =
        RefundFinanceUtils::refundOrderDiscount(orderDiscount, goodsSubtotal, values);
    // The factor is the fraction of the refunded net amount left after its discount. With an order
    // discount of 10 on a sale of 100 and 30 going back, refundDiscount is 3 and the factor 1 - 3
    // / 30 = 0.9. When nothing goes back there is no base to divide by, and the factor stays 1.
    const std::string factor = refundSubtotal == "0"
                                   ? std::string("1")
                                   : subtractAt("1", pricingQuotient(refundDiscount, refundSubtotal), 11);
    logRefundLine("整单折扣：" + refundDiscount + " 部分不含税总额：" + refundSubtotal + " 全部商品总额：" +
                  goodsSubtotal);
    logRefundLine("整单折扣率: " + factor);

    for (auto& value : values) {
        setRefundAmounts(value, factor, true);
        // Only the refunded share is stored; the sold share of the pair is dropped.
        value.orderDiscount =
            RefundFinanceUtils::lineOrderDiscountShare(value, orderDiscount, goodsSubtotal).second;
        logRefundLine("taxableAmount:" + value.taxableAmount.text() + " " + factor);
        logRefundLine(value.debugText());
        for (auto& child : value.sub) {
            child.orderQuantity = value.quantity;
            setRefundAmounts(child, factor, false);
            child.orderDiscount =
                RefundFinanceUtils::childOrderDiscountShare(value, child, orderDiscount, goodsSubtotal)
                    .second;
            logRefundLine("对应的捆绑商品: " + child.debugText());
        }
    }

    if (!isTaxFree) {
        // Has to follow the loop above: the sale's frozen tax figures replace amounts set by
        // setRefundAmounts, and in the other order they would be overwritten. Lines with nothing
        // returned are skipped, as there is no quantity to allocate.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].returnNums.value <= 0) continue;
            // A failure answered here is thrown again and ends the calculation for all lines;
            // catchPricingFailure in calculateRefundSkuVoList turns it back into a result.
            orThrow(RefundFinanceUtils::applyRefundTaxToLine(values[i], lines[i]));
            orThrow(RefundFinanceUtils::applyRefundTaxToChildren(values[i], lines[i]));
        }
    }
    return {std::move(values), std::move(refundDiscount)};
}

}  // namespace

PricingResult<std::pair<std::vector<SkuVoItem>, std::string>> RefundFinanceUtils::calculateRefundSkuVoList(
    std::string_view orderDiscount, bool isTaxFree, const std::vector<OrderDetailInfoList>& lines) {
    return catchPricingFailure([&] { return refundSkuVoList(orderDiscount, isTaxFree, lines); });
}

}  // namespace data_module
