#include "erp_module/src/invoice/widget/invoice_status_tags_row.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "erp_module/generated/l10n/erp_texts.h"

#include <QHBoxLayout>

namespace erp_module {

namespace {

const QColor kInvoiceTagOrange = QColor::fromRgba(0xFFF59A23u);
const QColor kInvoiceTagGreen = QColor::fromRgba(0xFF008F1Au);
const QColor kInvoiceTagGrey = QColor::fromRgba(0xFF667085u);
const QColor kInvoiceTagDivider = QColor::fromRgba(0xFFEBEEF5u);

QWidget* invoiceTagView(const InvoiceStatusTag& tag) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("invoiceStatusTag"));
    box->setAttribute(Qt::WA_StyledBackground);
    QColor fill = tag.color;
    fill.setAlphaF(0.1);
    box->setStyleSheet(QStringLiteral("#invoiceStatusTag { background: %1; border-radius: 4px; }")
                           .arg(fill.name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(6, 2, 6, 2);
    row->addWidget(
        new core_module::TextView(tag.text, core_module::R::style().bodySmall.withColor(tag.color)));
    return box;
}

}  // namespace

InvoiceStatusTag invoiceApprovalTag(std::optional<int64_t> orderStatus) {
    const erp_module::ErpTexts s;
    if (orderStatus == 5) return {s.pending_approval(), kInvoiceTagOrange};
    if (orderStatus == 10) return {s.approved(), kInvoiceTagGreen};
    return {s.voided(), kInvoiceTagGrey};
}

InvoiceStatusTag invoicePaymentTag(std::optional<int64_t> nucleus) {
    const erp_module::ErpTexts s;
    if (nucleus == 0) return {s.unpaid(), kInvoiceTagOrange};
    if (nucleus == 1) return {s.partially_paid(), kInvoiceTagOrange};
    return {s.paid(), kInvoiceTagGreen};
}

InvoiceStatusTagsRow::InvoiceStatusTagsRow(std::optional<int64_t> orderStatus, std::optional<int64_t> nucleus,
                                           QWidget* parent)
    : QWidget(parent), approval_(invoiceApprovalTag(orderStatus)), payment_(invoicePaymentTag(nucleus)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(invoiceTagView(approval_));
    auto* divider = new QWidget;
    divider->setFixedSize(1, 12);
    divider->setAutoFillBackground(true);
    QPalette palette = divider->palette();
    palette.setColor(QPalette::Window, kInvoiceTagDivider);
    divider->setPalette(palette);
    row->addWidget(divider);
    row->addWidget(invoiceTagView(payment_));
    row->addStretch(1);
}

}  // namespace erp_module
