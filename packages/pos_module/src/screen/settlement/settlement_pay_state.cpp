/*
 * Renders the settlement state as log-style text and decides whether the entered payments satisfy
 * the payment mode. toString passes the whole state to stateText with a set of lambdas, each
 * wording one field type, and the longer wordings sit in the helpers below. The validation stands
 * apart from the text and reads only its two arguments.
 */
#include "pos_module/src/screen/settlement/settlement_pay_state.h"

#include "core_base/src/bloc/state_text.h"

#include <concepts>

namespace pos_module {

namespace {

QString settlementStateMethod(const service_module::OpenStorePayment& method) {
    return QStringLiteral("OpenStorePayment(id: %1, name: %2)").arg(method.id).arg(method.name);
}

QString settlementStateResult(const data_module::PaymentResult& result) {
    const QString amount = QString::fromStdString(data_module::paymentResultAmount(result));
    // The two alternatives with a difference are tested by type; whatever is left is worded as
    // PaymentEqual.
    if (std::holds_alternative<data_module::PaymentRemaining>(result))
        return QStringLiteral("PaymentRemaining(%1)").arg(amount);
    if (std::holds_alternative<data_module::PaymentChange>(result))
        return QStringLiteral("PaymentChange(%1)").arg(amount);
    return QStringLiteral("PaymentEqual(%1)").arg(amount);
}

QString settlementStateCoupon(const data_module::OrderCoupon& coupon) {
    return QStringLiteral("OrderCoupon(couponId: %1)")
        .arg(coupon.couponId ? QString::number(*coupon.couponId) : QStringLiteral("null"));
}

}  // namespace

RetailPaymentValidation retailPaymentValidation(data_module::RetailPaymentMode mode,
                                                const data_module::PaymentResult& result) {
    // Only the alternative counts, not its amount: a PaymentRemaining holding "0" would still ask
    // for full payment in paid mode.
    const bool remaining = std::holds_alternative<data_module::PaymentRemaining>(result);
    return mode == data_module::RetailPaymentMode::paid && remaining
               ? RetailPaymentValidation::fullPaymentRequired
               : RetailPaymentValidation::valid;
}

QString SettlementPayState::toString() const {
    return core_module::stateText(
        *this,
        core_module::StateWords{
            [](const service_module::OpenStorePayment& method) { return settlementStateMethod(method); },
            [](const PaymentLine& line) {
                // Both texts go in through one arg call, so a method name that contains "%2" is
                // not taken for a placeholder.
                return QStringLiteral("(%1, %2)")
                    .arg(settlementStateMethod(line.first), QString::fromStdString(line.second));
            },
            [](const std::same_as<data_module::PaymentResult> auto& result) {
                // The constraint admits exactly PaymentResult. A plain const reference would also
                // accept types that convert to the variant, and could catch other fields.
                return settlementStateResult(result);
            },
            [](const service_module::OpenCountry& country) { return country.name; },
            [](data_module::RetailPaymentMode mode) {
                return mode == data_module::RetailPaymentMode::paid
                           ? QStringLiteral("RetailPaymentMode.paid")
                           : QStringLiteral("RetailPaymentMode.partiallyPaid");
            },
            [](const UnreadSaleIdentity& sale) {
                return QStringLiteral("UnreadSaleIdentity(number: %1, amount: %2, began: %3)")
                    .arg(QString::fromStdString(sale.number), QString::fromStdString(sale.amount),
                         QString::fromStdString(sale.began));
            },
            [](const StoreLastSale& sale) {
                return QStringLiteral("StoreLastSale(number: %1, amount: %2)")
                    .arg(QString::fromStdString(sale.number), QString::fromStdString(sale.amount));
            },
            [](const data_module::OrderCoupon& coupon) { return settlementStateCoupon(coupon); }});
}

}  // namespace pos_module
