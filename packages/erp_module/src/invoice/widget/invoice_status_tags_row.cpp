/*
 * Turns two status codes into a text with a colour each and draws them as small rounded tags. The
 * mapping functions stand apart from the widget, so other code can get a tag without building the
 * row.
 */
#include "erp_module/src/invoice/widget/invoice_status_tags_row.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "erp_module/generated/l10n/erp_texts.h"

#include <QHBoxLayout>

namespace erp_module {

namespace {

QWidget* invoiceTagView(const DocumentStatusTag& tag) {
    auto* box = new QWidget;
    // The style rule selects by this name, which keeps the background and radius off the text view
    // inside the box.
    box->setObjectName(QStringLiteral("invoiceStatusTag"));
    box->setAttribute(Qt::WA_StyledBackground);
    QColor fill = tag.color;
    fill.setAlphaF(0.1);
    // HexArgb writes the colour as #AARRGGBB. The default form of name() drops the alpha, and the
    // fill would then be as strong as the text colour.
    box->setStyleSheet(QStringLiteral("#invoiceStatusTag { background: %1; border-radius: 4px; }")
                           .arg(fill.name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(6, 2, 6, 2);
    row->addWidget(
        new core_module::TextView(tag.text, core_module::R::style().bodySmall.withColor(tag.color)));
    return box;
}

}  // namespace

DocumentStatusTag invoiceApprovalTag(std::optional<int64_t> orderStatus) {
    const erp_module::ErpTexts s;
    // An empty optional equals no number, so a missing status passes both tests and ends as
    // voided.
    if (orderStatus == 5) return {s.pending_approval(), documentTagOrange()};
    if (orderStatus == 10) return {s.approved(), documentTagGreen()};
    return {s.voided(), documentTagGrey()};
}

DocumentStatusTag invoicePaymentTag(std::optional<int64_t> nucleus) {
    const erp_module::ErpTexts s;
    // A missing code is not 0: it falls through to paid, as 2 does.
    if (nucleus == 0) return {s.unpaid(), documentTagOrange()};
    if (nucleus == 1) return {s.partially_paid(), documentTagOrange()};
    return {s.paid(), documentTagGreen()};
}

InvoiceStatusTagsRow::InvoiceStatusTagsRow(std::optional<int64_t> orderStatus, std::optional<int64_t> nucleus,
                                           QWidget* parent)
    : QWidget(parent), approval_(invoiceApprovalTag(orderStatus)), payment_(invoicePaymentTag(nucleus)) {
    // The tags were fixed in the initialiser list and there is no setter, so a changed status
    // needs a new row.
    layOutDocumentStatusTags(this, invoiceTagView(approval_), invoiceTagView(payment_), 12);
}

}  // namespace erp_module
