/*
 * Computes the money sums and promotion facts the products table shows for one order line. Amounts
 * go in and out as decimal text and are calculated through CalculatorCore at one shared scale, not
 * in floating point. orderDetailItemsSum does the summing over a promotion record, with the price
 * field passed in as a function. isPartlyRefunded decides whether add-on items count towards a
 * refund, and the table uses the same test for its labels and prices.
 */
#include "pos_module/src/screen/order_detail/dialog/order_detail_line_sums.h"

#include "core_base/src/helper/calculator_core.h"
#include "data_module/src/entity/order_detail_entity.h"
#include "data_module/src/helper/try_parse_int.h"
#include "pos_module/src/helper/utils/order_codes.h"

#include <optional>
#include <string_view>

namespace pos_module {

namespace {

using core_module::CalculatorCore;
using data_module::OrderDetailInfoList;
using data_module::PromotionItem;

constexpr int kOrderDetailSumScale = 9;

CalculatorCore orderDetailAmount(std::optional<std::string_view> text) {
    return CalculatorCore(text, kOrderDetailSumScale);
}

// Σ price(item) × qty over the record's items, each product at 9 decimals.
template <class Price>
std::string orderDetailItemsSum(const std::optional<PromotionItem>& record, Price price) {
    // A missing record or item list leaves the sum at "0", so callers can add the result without a
    // check.
    CalculatorCore sum = orderDetailAmount("0");
    if (!record || !record->bundledItems) return sum.raw();
    for (const auto& item : *record->bundledItems) {
        const std::string product = orderDetailAmount(price(item)).multiply(std::to_string(item.qty)).raw();
        sum = orderDetailAmount(sum.add(product).raw());
    }
    return sum.raw();
}

std::string_view orderDetailOriginPrice(const data_module::PromotionBundledItem& item) {
    return item.originPriceIncludingTax;
}
std::string_view orderDetailFinalPrice(const data_module::PromotionBundledItem& item) {
    return item.finalPriceIncludingTax;
}

}  // namespace

std::string OrderDetailLineSums::originPriceSum(const OrderDetailInfoList& line) {
    // Item quantities are used as stored, without the line quantity. A line at 100 with bundle
    // items 20 × 2 and 5 × 1 gives 145.
    return orderDetailAmount(line.originPriceIncludingTax)
        .add(orderDetailItemsSum(line.promotionBundledSale, orderDetailOriginPrice))
        .add(orderDetailItemsSum(line.promotionAddPurchase, orderDetailOriginPrice))
        .add(orderDetailItemsSum(line.promotionGiftPurchase, orderDetailOriginPrice))
        .raw();
}

std::string OrderDetailLineSums::addOnFinalSum(const OrderDetailInfoList& line) {
    return orderDetailItemsSum(line.promotionAddPurchase, orderDetailFinalPrice);
}

std::string OrderDetailLineSums::refundLineTotal(const OrderDetailInfoList& line,
                                                 const OrderDetailLineContext& context) {
    const std::string returned = line.returnNums.toJson();
    CalculatorCore bundle = orderDetailAmount("0");
    // Goes by the presence of the bundle record, not by the line's kind. An item at 10 with
    // quantity 2 and 3 returned adds 60, so a line giving back 150 totals 210.
    if (line.promotionBundledSale && line.promotionBundledSale->bundledItems) {
        for (const auto& item : *line.promotionBundledSale->bundledItems) {
            const std::string product = orderDetailAmount(item.finalPriceIncludingTax)
                                            .multiply(std::to_string(item.qty))
                                            .multiply(returned)
                                            .raw();
            bundle = orderDetailAmount(bundle.add(product).raw());
        }
    }
    CalculatorCore total = orderDetailAmount(line.finalReturnPriceTaxIncluded).add(bundle.raw());
    // isPartlyRefunded is also false at refundStatus 0, so that status needs its own test to keep
    // the add-on items out.
    const bool addOnGoesBack = line.promotionActType == order_code::kAddOnLine &&
                               !isPartlyRefunded(line, context) && context.refundStatus != 0;
    // The result is dropped, so this counts on add changing total itself.
    if (addOnGoesBack) total.add(addOnFinalSum(line));
    return total.raw();
}

bool isPartlyRefunded(const OrderDetailInfoList& line, const OrderDetailLineContext& context) {
    // With 3 sold and 1 returned the line is partly refunded; with 3 and 3 it is not. A line
    // without a promotion type differs from the bundle code and so can qualify.
    return context.refundSource && context.refundStatus != 0 &&
           line.promotionActType != order_code::kBundleLine && line.nums.value != line.returnNums.value;
}

const PromotionItem* promotionRecordOf(const OrderDetailInfoList& line) {
    const std::optional<PromotionItem>* record = nullptr;
    switch (line.promotionActType.value_or(0)) {
        case order_code::kBundleLine:
            record = &line.promotionBundledSale;
            break;
        case order_code::kAddOnLine:
            record = &line.promotionAddPurchase;
            break;
        case order_code::kGiftLine:
            record = &line.promotionGiftPurchase;
            break;
        default:
            return nullptr;
    }
    // Points into the line, so it must not outlive it. A known kind whose record is absent also
    // gives nullptr.
    return *record ? &**record : nullptr;
}

int64_t promotionPopupCount(const OrderDetailInfoList& line) {
    return data_module::tryParseInt(line.nums.toJson()).value_or(1);
}

}  // namespace pos_module
