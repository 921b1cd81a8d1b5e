/*
 * Adds up the lines the order discount was spread over to get what remains to pay. Sums travel as
 * decimal strings through one helper that rounds to 9 places after each addition, and a parent
 * line counts its children as well as itself.
 */
#include "pos_module/src/screen/settlement/discount/order_utils.h"

#include "core_base/src/helper/calculator_core.h"
#include "data_module/src/domain/policy/finance_utils.h"
#include "data_module/src/domain/value_object/sku_vo_item.h"
#include "pos_module/src/screen/settlement/discount/order_discount.h"

namespace pos_module {

namespace {

constexpr int kOrderUtilsScale = 9;

std::string orderUtilsAdd(const std::string& sum, const std::string& amount) {
    const auto exact = core_module::CalculatorCore(sum, kOrderUtilsScale).add(amount).exactText();
    return core_module::roundDecimalText(exact, kOrderUtilsScale);
}

}  // namespace

std::string OrderUtils::addTaxableAmount(const std::string& sum, const data_module::SkuVoItem& item) {
    // With a sum of 10, children of 2 and 3 and an own amount of 5, children becomes 5, the sum
    // then 15 and the result 20.
    std::string children = "0";
    for (const auto& child : item.sub) children = orderUtilsAdd(children, child.taxableAmount.text());
    return orderUtilsAdd(orderUtilsAdd(sum, children), item.taxableAmount.text());
}

OrderDiscountItem OrderUtils::calculateOrderDiscount(bool isExempt,
                                                     const std::vector<data_module::SkuItem>& skuItems,
                                                     std::string_view discountText) {
    // A failed allocation gives an empty list, so both sums stay 0 and the caller sees no error.
    const auto lines = data_module::FinanceUtils::calculateSkuVoList(skuItems, discountText)
                           .getOrElse(std::vector<data_module::SkuVoItem>{});
    std::string taxable = "0";
    std::string total = "0";
    for (const auto& line : lines) {
        for (const auto& child : line.sub) {
            taxable = orderUtilsAdd(taxable, child.taxableAmount.text());
            total = orderUtilsAdd(total, child.totalAmount.text());
        }
        taxable = orderUtilsAdd(taxable, line.taxableAmount.text());
        total = orderUtilsAdd(total, line.totalAmount.text());
    }
    // Only the first value follows isExempt and is rounded again; the second is the tax-included
    // total in both cases.
    return {core_module::roundDecimalText(isExempt ? taxable : total), total};
}

}  // namespace pos_module
