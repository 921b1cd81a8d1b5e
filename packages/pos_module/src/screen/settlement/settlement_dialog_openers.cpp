/*
 * Gathers the bloc's present values for a settlement dialog, waits for its answer and turns that
 * into the event to send. Each function uses the caller's opener when one is set and the
 * application's own dialog otherwise. An empty answer ends in an empty result, and none of them
 * sends the event or changes the bloc, so the caller has to pass the event on.
 */
#include "pos_module/src/screen/settlement/settlement_dialog_openers.h"

#include "data_module/src/domain/aggregate/settlement_aggregate.h"
#include "data_module/src/helper/pricing_arithmetic.h"
#include "pos_module/src/screen/settlement/discount/set_order_discount_page.h"
#include "pos_module/src/screen/settlement/settlement_pay_bloc.h"
#include "pos_module/src/screen/settlement/view/point_deduction_dialog.h"

namespace pos_module {

namespace {

// Each line's tax amount with those of its promotion children.
std::string settlementOpenersTaxSum(const std::vector<data_module::SkuVoItem>& lines) {
    // The recursion follows sub to any depth and ends at a line without children, whose empty list
    // gives "0". A line taxed 1.5 with children taxed 0.2 and 0.3 adds up to 2.
    std::string sum = "0";
    for (const auto& line : lines) {
        sum = data_module::pricing::addAt(sum, line.taxAmount.text(), 9);
        sum = data_module::pricing::addAt(sum, settlementOpenersTaxSum(line.sub), 9);
    }
    return sum;
}

}  // namespace

// The openers come by value, so the coroutine frame keeps the callback alive while its dialog is
// awaited. The bloc is only a pointer and gets no such protection.
QCoro::Task<std::optional<SettlementPayEvent>> askSettlementExemption(const SettlementPayBloc* bloc,
                                                                      SettlementDialogOpeners openers) {
    const auto& aggregate = bloc->aggregate();
    auto priced = aggregate.calculateSkuVoList();
    std::vector<data_module::SkuVoItem> lines;
    // When pricing fails the list stays empty and the dialog still opens, with a tax sum of "0".
    if (priced.isRight()) lines = priced.right().second;
    // The sum has to be taken before the lines are moved into the dialog call below.
    const std::string taxFree = settlementOpenersTaxSum(lines);
    const bool isExempt = aggregate.isTaxExempt();
    // (no co_await inside a conditional expression: GCC 12 destroys its result twice)
    std::optional<ExemptionSettingResult> answer;
    if (openers.openExemption)
        answer = co_await openers.openExemption(isExempt, std::move(lines), taxFree);
    else
        answer = co_await ExemptionSettingPage::show(isExempt, std::move(lines), taxFree);
    if (!answer) co_return std::nullopt;
    co_return SettlementPayEvent(SettlementPayExempt{answer->isSelected});
}

QCoro::Task<std::optional<SettlementPayEvent>> askSettlementOrderDiscount(const SettlementPayBloc* bloc,
                                                                          SettlementDialogOpeners openers) {
    const auto& aggregate = bloc->aggregate();
    OrderDiscountParameter parameter;
    parameter.orderAmount = aggregate.goodsAmount();
    parameter.discountAmount = aggregate.discountAmount();
    parameter.discountRate = aggregate.discountValue();
    parameter.isExempt = aggregate.isTaxExempt();
    parameter.skuItems = bloc->parameter().items();
    // The total starts at zero and adds the quantity of each line, so an empty cart gives zero.
    parameter.totalQuantity = core_module::QuantityElement::from(0);
    for (const auto& line : parameter.skuItems)
        parameter.totalQuantity = parameter.totalQuantity + line.quantity;
    parameter.discountType = aggregate.discountType();
    std::optional<OrderDiscountData> answer;
    if (openers.openOrderDiscount)
        answer = co_await openers.openOrderDiscount(std::move(parameter));
    else
        answer = co_await SetOrderDiscountPage::open(std::move(parameter));
    if (!answer) co_return std::nullopt;
    co_return SettlementPayEvent(
        SettlementPayDiscount{answer->discountAmount, answer->discountRate, answer->discountType});
}

QCoro::Task<std::optional<SettlementPayEvent>> askSettlementPoints(const SettlementPayBloc* bloc,
                                                                   std::string actualAmount,
                                                                   int64_t deductionPoints,
                                                                   SettlementDialogOpeners openers) {
    // The member is checked before anything opens, because it is dereferenced for the dialog's
    // inputs. The params take a copy, so the dialog does not depend on this reference.
    const auto& member = bloc->parameter().member();
    if (!member) co_return std::nullopt;
    const int64_t rate = bloc->aggregate().pointsRate();
    // the dialog's inputs as a named value: a braced temporary in an awaited call is destroyed twice by
    // GCC 12 (the heap broke when the dialog closed)
    PointDeductionDialog::Params params{.member = *member,
                                        .actualAmount = actualAmount,
                                        .pointsRate = rate,
                                        .deductionPoints = deductionPoints};
    // The conditional only creates the task and the next statement awaits it, which keeps co_await
    // out of the conditional expression. An opener gets the same four values that the own dialog
    // receives as one struct.
    auto asking = openers.openPoints ? openers.openPoints(params.member, params.actualAmount,
                                                          params.pointsRate, params.deductionPoints)
                                     : PointDeductionDialog::open(std::move(params));
    const std::optional<PointDeductionResult> answer = co_await std::move(asking);
    if (!answer) co_return std::nullopt;
    co_return SettlementPayEvent(SettlementPointsEvent{*answer});
}

}  // namespace pos_module
