/*
 * Works out what a refund gives back when its sale was paid partly with points, and turns that
 * into rows for display. The split takes its figures from a payment aggregate built on the refund,
 * and the rows only format them.
 */
#include "pos_module/src/screen/refund/refund_points_split.h"

#include "core_base/src/helper/money_formatter.h"
#include "data_module/src/domain/aggregate/refund_pay_aggregate.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/refund/refund_cubit.h"

namespace pos_module {

std::optional<RefundPointsSplit> refundPointsSplit(const data_module::OrderDetailEntity& refund) {
    // A missing form or points value counts as zero, so it gives no split either.
    if (!refund.form || refund.form->pointDeductPoints.value_or(0) <= 0) return std::nullopt;
    const data_module::RefundPayAggregate payment(
        {.orderDetail = refund, .isWholeOrder = RefundCubit::isWholeOrderRefund(refund)});
    return RefundPointsSplit{.points = payment.returnPoints(),
                             .pointsAmount = payment.returnPointsAmount(),
                             .paidBack = payment.refundAmount()};
}

// For 50 points the first value opens with 50 and the points unit in brackets, followed by their
// money.
std::vector<PaneTotal> refundPointsTotals(const RefundPointsSplit& split) {
    const auto s = pos_module::PosTexts::current();
    return {{s.redeemed_points_refunded(),
             QStringLiteral("(%1 %2) %3")
                 .arg(QString::number(split.points), s.pts(),
                      core_module::formatCurrency(std::string_view(split.pointsAmount)))},
            {s.refund_amount(), core_module::formatCurrency(std::string_view(split.paidBack))}};
}

}  // namespace pos_module
