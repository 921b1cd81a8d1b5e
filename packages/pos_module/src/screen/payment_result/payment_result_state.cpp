#include "pos_module/src/screen/payment_result/payment_result_state.h"

namespace pos_module {

namespace {

QString paymentStateText(const std::optional<int64_t>& value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

QString paymentStateText(const std::optional<std::string>& value) {
    return value ? QString::fromStdString(*value) : QStringLiteral("null");
}

QString paymentStateText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Records print as their type, as the generated text form does for classes without their own.
template <class T>
QString paymentStateRecordText(const std::optional<T>& value, const char* typeName) {
    return value ? QStringLiteral("Instance of '%1'").arg(QLatin1String(typeName)) : QStringLiteral("null");
}

}  // namespace

QString PaymentResultState::toString() const {
    return QStringLiteral("PaymentResultState(receiptTemplate: ") +
           paymentStateRecordText(receiptTemplate, "ReceiptEntity") + QStringLiteral(", showEtims: ") +
           paymentStateText(showEtims) + QStringLiteral(", etimsStatus: ") + paymentStateText(etimsStatus) +
           QStringLiteral(", etimsFailReason: ") + paymentStateText(etimsFailReason) +
           QStringLiteral(", etimsInfo: ") + paymentStateRecordText(etimsInfo, "EtimsInfoEntity") +
           QStringLiteral(", displayPointsSection: ") + paymentStateText(displayPointsSection) +
           QStringLiteral(", earnedPoints: ") + QString::number(earnedPoints) +
           QStringLiteral(", pointDeductPoints: ") + paymentStateText(pointDeductPoints) +
           QStringLiteral(", balancePoints: ") + paymentStateText(balancePoints) +
           QStringLiteral(", noteActivity: ") +
           paymentStateRecordText(noteActivity, "NoteActivityActivityConfig") + QStringLiteral(")");
}

}  // namespace pos_module
