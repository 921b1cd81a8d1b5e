#include "pos_module/src/screen/settlement/settlement_pay_state.h"

#include <QStringList>

namespace pos_module {

namespace {

QString settlementStateText(const std::string& text) {
    return QString::fromStdString(text);
}

QString settlementStateFlag(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString settlementStateMethod(const service_module::OpenStorePayment& method) {
    return QStringLiteral("OpenStorePayment(id: %1, name: %2)").arg(method.id).arg(method.name);
}

QString settlementStateMethods(const std::vector<service_module::OpenStorePayment>& methods) {
    QStringList parts;
    for (const auto& method : methods) parts << settlementStateMethod(method);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString settlementStateLines(const std::vector<SettlementPayState::PaymentLine>& lines) {
    QStringList parts;
    for (const auto& [method, amount] : lines)
        parts << QStringLiteral("(%1, %2)").arg(settlementStateMethod(method), settlementStateText(amount));
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString settlementStateResult(const data_module::PaymentResult& result) {
    const QString amount = settlementStateText(data_module::paymentResultAmount(result));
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

QString settlementStateCoupons(const std::vector<data_module::OrderCoupon>& coupons) {
    QStringList parts;
    for (const auto& coupon : coupons) parts << settlementStateCoupon(coupon);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

}  // namespace

RetailPaymentValidation retailPaymentValidation(data_module::RetailPaymentMode mode,
                                                const data_module::PaymentResult& result) {
    const bool remaining = std::holds_alternative<data_module::PaymentRemaining>(result);
    return mode == data_module::RetailPaymentMode::paid && remaining
               ? RetailPaymentValidation::fullPaymentRequired
               : RetailPaymentValidation::valid;
}

QString SettlementPayState::toString() const {
    const QString null = QStringLiteral("null");
    QStringList fields;
    fields << QStringLiteral("supportPayments: ") + settlementStateMethods(supportPayments)
           << QStringLiteral("payments: ") + settlementStateLines(payments)
           << QStringLiteral("totalPayAmount: ") + settlementStateText(totalPayAmount)
           << QStringLiteral("totalAmount: ") + settlementStateText(totalAmount)
           << QStringLiteral("actualAmount: ") + settlementStateText(actualAmount)
           << QStringLiteral("discountAmount: ") + settlementStateText(discountAmount)
           << QStringLiteral("orderDiscountAmount: ") + settlementStateText(orderDiscountAmount)
           << QStringLiteral("dataLoadingStatus: ") + dataLoadingStatusName(dataLoadingStatus)
           << QStringLiteral("isExempt: ") + settlementStateFlag(isExempt)
           << QStringLiteral("exemptAmount: ") + settlementStateText(exemptAmount)
           << QStringLiteral("totalTaxAmount: ") + settlementStateText(totalTaxAmount)
           << QStringLiteral("connectedNetwork: ") + settlementStateFlag(connectedNetwork)
           << QStringLiteral("paymentResult: ") + settlementStateResult(paymentResult)
           << QStringLiteral("country: ") + (country ? country->name : null)
           << QStringLiteral("currentPayment: ") +
                  (currentPayment ? settlementStateMethod(*currentPayment) : null)
           << QStringLiteral("displayPointsSection: ") + settlementStateFlag(displayPointsSection)
           << QStringLiteral("displayDeductionSection: ") + settlementStateFlag(displayDeductionSection)
           << QStringLiteral("earnPoints: ") + QString::number(earnPoints)
           << QStringLiteral("deductionPoints: ") + QString::number(deductionPoints)
           << QStringLiteral("pointsDeductionAmount: ") + settlementStateText(pointsDeductionAmount)
           << QStringLiteral("couponAmount: ") + settlementStateText(couponAmount)
           << QStringLiteral("displayPresaleBalance: ") + settlementStateFlag(displayPresaleBalance)
           << QStringLiteral("presaleBalance: ") + settlementStateText(presaleBalance)
           << QStringLiteral("paymentMode: ") + (paymentMode == data_module::RetailPaymentMode::paid
                                                     ? QStringLiteral("RetailPaymentMode.paid")
                                                     : QStringLiteral("RetailPaymentMode.partiallyPaid"))
           << QStringLiteral("showPaymentStatus: ") + settlementStateFlag(showPaymentStatus)
           << QStringLiteral("availableCoupons: ") + settlementStateCoupons(availableCoupons)
           << QStringLiteral("unavailableCoupons: ") + settlementStateCoupons(unavailableCoupons)
           << QStringLiteral("selectedCoupon: ") +
                  (selectedCoupon ? settlementStateCoupon(*selectedCoupon) : null);
    return QStringLiteral("SettlementPayState(") + fields.join(QStringLiteral(", ")) + QLatin1Char(')');
}

}  // namespace pos_module
