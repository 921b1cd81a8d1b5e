#include "erp_module/src/receipt/widget/receive_payment_status_tags_row.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "erp_module/generated/l10n/erp_texts.h"

#include <QHBoxLayout>

namespace erp_module {

namespace {

const QColor kReceiptTagGreen = QColor::fromRgba(0xFF008F1Au);
const QColor kReceiptTagOrange = QColor::fromRgba(0xFFF59A23u);
const QColor kReceiptTagRed = QColor::fromRgba(0xFFE35957u);
const QColor kReceiptTagGrey = QColor::fromRgba(0xFF667085u);
const QColor kReceiptTagDivider = QColor::fromRgba(0xFFEBEEF5u);

QWidget* receiptTagView(const ReceivePaymentStatusTag& tag) {
    return new core_module::TextView(tag.text, core_module::R::style().bodySmall.withColor(tag.color));
}

}  // namespace

ReceivePaymentStatusTag receivePaymentApprovalTag(std::optional<int64_t> orderStatus) {
    const erp_module::ErpTexts s;
    switch (orderStatus.value_or(-1)) {
        case 10:
            return {s.approved(), kReceiptTagGreen};
        case 5:
            return {s.pending_approval(), kReceiptTagOrange};
        case 11:
            return {s.transfer_stock_status_reject(), kReceiptTagRed};
        case 0:
            return {s.draft(), kReceiptTagGrey};
        default:
            return {s.voided(), kReceiptTagGrey};
    }
}

ReceivePaymentStatusTag receivePaymentOffsetTag(std::optional<int64_t> nucleus) {
    const erp_module::ErpTexts s;
    if (nucleus == 0) return {s.not_offset_status(), kReceiptTagOrange};
    if (nucleus == 1) return {s.partially_offset_status(), kReceiptTagOrange};
    return {s.offset_status(), kReceiptTagGreen};
}

ReceivePaymentStatusTagsRow::ReceivePaymentStatusTagsRow(std::optional<int64_t> orderStatus,
                                                         std::optional<int64_t> nucleus, QWidget* parent)
    : QWidget(parent),
      approval_(receivePaymentApprovalTag(orderStatus)),
      offset_(receivePaymentOffsetTag(nucleus)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(receiptTagView(approval_));
    auto* divider = new QWidget;
    divider->setFixedSize(1, 16);
    divider->setAutoFillBackground(true);
    QPalette palette = divider->palette();
    palette.setColor(QPalette::Window, kReceiptTagDivider);
    divider->setPalette(palette);
    row->addWidget(divider);
    row->addWidget(receiptTagView(offset_));
    row->addStretch(1);
}

}  // namespace erp_module
