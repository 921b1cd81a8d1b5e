/*
 * Maps the numeric status of a channel order to an enum and back, and gives each status its label,
 * colours and pill. The pill is assembled from the label and the two colour lookups, which are
 * separate switches over the same enum. A new status therefore needs a case in each switch, or it
 * falls through to the result for `all`.
 */
#include "pos_module/src/screen/order_verification/order_channel_status.h"

#include "pos_module/generated/l10n/pos_texts.h"

#include <QLabel>

namespace pos_module {

OrderChannelStatus orderChannelStatusFromCode(std::optional<int64_t> code) {
    // A missing code is read as 0 and lands in the default branch, as an unknown 7 would. The
    // mapping back gives no code for either, so the number received is lost.
    switch (code.value_or(0)) {
        case 1:
            return OrderChannelStatus::pendingVerification;
        case 2:
            return OrderChannelStatus::voided;
        case 3:
            return OrderChannelStatus::completed;
        default:
            return OrderChannelStatus::all;
    }
}

std::optional<int64_t> orderChannelStatusCode(OrderChannelStatus status) {
    switch (status) {
        case OrderChannelStatus::pendingVerification:
            return 1;
        case OrderChannelStatus::voided:
            return 2;
        case OrderChannelStatus::completed:
            return 3;
        case OrderChannelStatus::all:
            break;
    }
    return std::nullopt;
}

QString orderChannelStatusLabel(OrderChannelStatus status) {
    const auto s = pos_module::PosTexts::current();
    switch (status) {
        case OrderChannelStatus::pendingVerification:
            return s.pending_verification();
        case OrderChannelStatus::voided:
            return s.voided();
        case OrderChannelStatus::completed:
            return s.completed();
        case OrderChannelStatus::all:
            break;
    }
    return s.all();
}

std::optional<QColor> orderChannelStatusTextColor(OrderChannelStatus status) {
    switch (status) {
        case OrderChannelStatus::pendingVerification:
            return QColor::fromRgba(0xFFFF8D28);
        case OrderChannelStatus::voided:
            return QColor::fromRgba(0xFFCE4C2C);
        case OrderChannelStatus::completed:
            return QColor::fromRgba(0xFF008F1A);
        case OrderChannelStatus::all:
            break;
    }
    return std::nullopt;
}

std::optional<QColor> orderChannelStatusBackgroundColor(OrderChannelStatus status) {
    switch (status) {
        case OrderChannelStatus::pendingVerification:
            // The first byte is the alpha: 0x1A is 26 of 255, a tint of about 10% of the text's
            // orange. The other two fills are opaque.
            return QColor::fromRgba(0x1AFF8D28);
        case OrderChannelStatus::voided:
            return QColor::fromRgba(0xFFFFEFEB);
        case OrderChannelStatus::completed:
            return QColor::fromRgba(0xFFEDFFF0);
        case OrderChannelStatus::all:
            break;
    }
    return std::nullopt;
}

QLabel* orderChannelStatusPill(OrderChannelStatus status) {
    const QString label = orderChannelStatusLabel(status);
    auto* pill = new QLabel(label);
    pill->setObjectName(QStringLiteral("orderVerificationStatusPill"));
    const auto ink = orderChannelStatusTextColor(status);
    const auto fill = orderChannelStatusBackgroundColor(status);
    // The selector must match the object name set above, or the style is not applied. HexArgb
    // keeps the alpha, giving #1aff8d28 for the pending fill, where the default name format would
    // drop it. For `all` both placeholders become empty.
    pill->setStyleSheet(
        QStringLiteral("#orderVerificationStatusPill { border-radius: 4px; padding: 2px 8px; %1 %2 }")
            .arg(ink ? QStringLiteral("color: %1;").arg(ink->name(QColor::HexArgb)) : QString(),
                 fill ? QStringLiteral("background: %1;").arg(fill->name(QColor::HexArgb)) : QString()));
    pill->setToolTip(label);
    return pill;
}

}  // namespace pos_module
