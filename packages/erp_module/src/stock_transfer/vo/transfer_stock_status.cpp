/*
 * Maps a transfer status to what a screen shows for it, a localised label and a fixed colour, with
 * noStatus giving neither.
 */
#include "erp_module/src/stock_transfer/vo/transfer_stock_status.h"

#include "erp_module/generated/l10n/erp_texts.h"

namespace erp_module {

QString transferStockStatusLabel(TransferStockStatus status) {
    const auto s = erp_module::ErpTexts::current();
    switch (status) {
        case TransferStockStatus::draft:
            return s.draft();
        case TransferStockStatus::submitted:
            return s.submitted();
        case TransferStockStatus::approved:
            return s.approved();
        case TransferStockStatus::inTransit:
            return s.in_transit();
        case TransferStockStatus::completed:
            return s.completed();
        case TransferStockStatus::rejected:
            return s.transfer_stock_status_reject();
        case TransferStockStatus::noStatus:
            break;
    }
    // Reached by noStatus and by a value outside the enumerators. The switch has no default case,
    // so a compiler can warn when a new status is not handled.
    return {};
}

std::optional<QColor> transferStockStatusColor(TransferStockStatus status) {
    switch (status) {
        case TransferStockStatus::draft:
            // The number holds alpha, red, green and blue from the top byte down: 0xFF667085 is
            // opaque with red 0x66, green 0x70 and blue 0x85.
            return QColor::fromRgba(0xFF667085);
        case TransferStockStatus::submitted:
            return QColor::fromRgba(0xFFF59A23);
        // Approved and completed share one colour, so the label has to tell them apart.
        case TransferStockStatus::approved:
        case TransferStockStatus::completed:
            return QColor::fromRgba(0xFF008F1A);
        case TransferStockStatus::inTransit:
            return QColor::fromRgba(0xFF006DFF);
        case TransferStockStatus::rejected:
            return QColor::fromRgba(0xFFD12531);
        case TransferStockStatus::noStatus:
            break;
    }
    return std::nullopt;
}

}  // namespace erp_module
