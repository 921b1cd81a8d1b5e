/*
 * Maps an order's status to the text and fill colours of its chip, and a payment code to its
 * localized label. Each function is a plain lookup that keeps no state.
 */
#include "pos_module/src/ui/cell/order_status_display.h"

#include "pos_module/generated/l10n/pos_texts.h"

namespace pos_module {

QColor orderStatusColor(OrderStatus status) {
    switch (status) {
        case OrderStatus::unfinished:
            return QColor::fromRgba(0xFF008F1Au);
        case OrderStatus::completed:
            return QColor::fromRgba(0xFF006DFFu);
        case OrderStatus::canceled:
            return QColor::fromRgba(0xFFCE4C2Cu);
    }
    // No case matched: the default QColor is invalid, which callers can test with isValid().
    return {};
}

QColor orderStatusBackgroundColor(OrderStatus status) {
    switch (status) {
        case OrderStatus::unfinished:
            return QColor::fromRgba(0xFFE5F4E8u);
        case OrderStatus::completed:
            return QColor::fromRgba(0xFFE5F0FFu);
        case OrderStatus::canceled:
            return QColor::fromRgba(0xFFFFEFEBu);
    }
    return {};
}

// An empty optional equals no number, so a missing code passes both tests and ends at the dashes.
QString orderPaymentStatusLabel(std::optional<int> code) {
    if (code == 1) return pos_module::PosTexts::current().partially_paid();
    if (code == 2) return pos_module::PosTexts::current().paid();
    return QStringLiteral("--");
}

}  // namespace pos_module
