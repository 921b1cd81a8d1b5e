/*
 * Turns an order detail into the parameter for paying its balance, adding up the order's tax on
 * the way. Amounts are passed around as decimal text, and each sum goes through the same helper,
 * which adds and then rounds.
 */
#include "pos_module/src/screen/settlement/jump_helper.h"

#include "core_base/src/helper/calculator_core.h"
#include "data_module/src/entity/order_detail_entity.h"
#include "data_module/src/entity/order_detail_form_entity.h"

namespace pos_module {

namespace {

constexpr int kJumpHelperScale = 9;

// An absent amount counts as "0". The rounded text becomes the next sum, so rounding happens after
// each addition and not once at the end.
std::string jumpHelperAdd(const std::string& sum, const std::optional<std::string>& amount) {
    const auto exact =
        core_module::CalculatorCore(sum, kJumpHelperScale).add(amount.value_or("0")).exactText();
    return core_module::roundDecimalText(exact, kJumpHelperScale);
}

std::string jumpHelperPromotionTax(const data_module::OrderDetailInfoList& line) {
    std::string sum = "0";
    // Loops over pointers to the four optional promotions, so none is copied. One that is absent
    // or has no bundledItems adds nothing.
    for (const auto* promotion : {&line.promotionBundledSale, &line.promotionAddPurchase,
                                  &line.promotionGiftPurchase, &line.promotionPresale}) {
        if (!*promotion || !(*promotion)->bundledItems) continue;
        for (const auto& item : *(*promotion)->bundledItems) sum = jumpHelperAdd(sum, item.goodTaxAmount);
    }
    return sum;
}

}  // namespace

std::string JumpHelper::orderTaxAmount(const std::vector<data_module::OrderDetailInfoList>& lines) {
    std::string sum = "0";
    for (const auto& line : lines) {
        sum = jumpHelperAdd(sum, line.goodTaxAmount);
        // A line with tax 1.60 and two bundled items at 0.16 each adds 1.60 + 0.32 = 1.92.
        sum = jumpHelperAdd(sum, jumpHelperPromotionTax(line));
    }
    return sum;
}

std::optional<RetailBalancePaymentParameter> JumpHelper::toRetailBalancePaymentParameter(
    const data_module::OrderDetailEntity& detail) {
    if (!detail.form || !detail.form->id) return std::nullopt;
    const auto& form = *detail.form;
    std::vector<data_module::SettlementVo> settlements;
    // Without a settlementList the vector stays empty; otherwise the payments keep their order.
    if (detail.settlementList) {
        for (const auto& payment : *detail.settlementList) {
            settlements.push_back(data_module::SettlementVo::fromOrderSettlement(payment));
        }
    }
    // A detail without infoList passes an empty list, which gives the tax "0"; form.number is
    // handed on without a default.
    return RetailBalancePaymentParameter(
        *form.id, form.number, form.paidDepositAmount.value_or("0"), form.balanceDueAmount.value_or("0"),
        form.total.value_or("0"), form.discount.value_or("0"), form.promotionDiscountAmount.value_or("0"),
        orderTaxAmount(detail.infoList.value_or(std::vector<data_module::OrderDetailInfoList>{})),
        std::move(settlements));
}

}  // namespace pos_module
