/*
 * Builds one card of the invoice list from a record, all of it in the constructor. The texts are
 * worked out into members first and the labels are then made from those members, so the accessors
 * return what the card shows. Nothing updates a card afterwards; a changed record needs a new one.
 * A tap on the card's area runs tap(), which uses only the stored id.
 */
#include "erp_module/src/invoice/screen/invoice_list_item_card.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/text_or_dashes.h"
#include "core_module/src/ui/common/text_view.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/invoice/vo/invoice_due_text.h"
#include "erp_module/src/invoice/widget/invoice_status_tags_row.h"
#include "erp_module/src/sales_document/sales_document_routes.h"
#include "erp_module/src/sales_document/widget/sale_detail_parts.h"
#include "erp_module/src/text/erp_list_card_text.h"
#include "erp_module/src/ui/erp_card_tap_area.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace erp_module {

namespace {

const QString kInvoiceCardNone = QStringLiteral("--");
const QColor kInvoiceCardOverdue = QColor::fromRgba(0xFFD12531u);
const QColor kInvoiceCardGrey = QColor::fromRgba(0xFF9E9E9Eu);

// A grey label at the left, the value at the right.
QHBoxLayout* invoiceCardAmountRow(const QString& label, const QString& value, bool bold) {
    // The label takes the stretch, which pushes the value to the right edge. The returned row has
    // no parent yet, so the caller must add it to a layout, which then owns it.
    const auto& style = core_module::R::style();
    auto* row = new QHBoxLayout;
    row->addWidget(new core_module::TextView(label, style.bodySmall.withColor(kInvoiceCardGrey)), 1);
    const auto valueStyle = style.bodySmall.withColor(core_module::R::color().text1);
    row->addWidget(new core_module::TextView(value, bold ? valueStyle.bold() : valueStyle));
    return row;
}

}  // namespace

// A record without an id gives id 0, and tap() would then ask for the route of invoice 0.
InvoiceListItemCard::InvoiceListItemCard(const InvoiceRecordEntity& record, QWidget* parent)
    : QWidget(parent), id_(record.id.value_or(0)) {
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    // Two fallbacks: a record with no customer data shows the dashes from here, while a customer's
    // name goes through textOrDashes.
    customerText_ =
        record.customerData ? core_module::textOrDashes(record.customerData->name) : kInvoiceCardNone;
    dueText_ = invoiceDueText(record);
    // Left unset for a row that is not overdue; the label below then falls back to grey. That lets
    // dueColor() tell the two kinds of line apart.
    if (invoiceIsOverdue(record)) dueColor_ = kInvoiceCardOverdue;
    numberText_ = core_module::textOrDashes(record.number);
    timeText_ = erpListCardDate(record.timeStr);
    const auto& symbol = record.foreignCurrencySymbol;
    // The record's field names do not tell their role here: actual is the total, uat the balance
    // still due and amount the payment received. All three take the same currency symbol.
    totalText_ = erpListCardMoney(symbol, record.actual);
    balanceDueText_ = erpListCardMoney(symbol, record.uat);
    receivedText_ = erpListCardMoney(symbol, record.amount);

    auto* card = new QWidget;
    auto* column = erpListCardColumn(card, QStringLiteral("invoiceListCard"), 8);

    auto* first = new QHBoxLayout;
    first->setSpacing(16);
    auto* customer =
        new core_module::TextView(customerText_, style.bodyMedium.bold().withColor(colors.text1));
    customer->setMaxLines(2);
    first->addWidget(customer, 1);
    // With no due text no label is made, and the customer has the whole row. The top alignment
    // keeps the due line beside the first line of a customer name that wraps to two.
    if (!dueText_.isEmpty())
        first->addWidget(new core_module::TextView(
                             dueText_, style.bodySmall.withColor(dueColor_.value_or(kInvoiceCardGrey))),
                         0, Qt::AlignTop);
    column->addLayout(first);

    auto* second = new QHBoxLayout;
    auto* number = new core_module::TextView(numberText_, style.bodySmall.withColor(colors.text1));
    number->setMaxLines(2);
    second->addWidget(number, 1);
    second->addWidget(new core_module::TextView(timeText_, style.bodySmall.withColor(kInvoiceCardGrey)));
    column->addLayout(second);

    auto* amounts = new QWidget;
    // The object name must stay equal to the id selector in the style sheet below. Selecting by id
    // keeps the grey fill and the rounded corners off the labels inside the box.
    amounts->setObjectName(QStringLiteral("invoiceListCardAmounts"));
    amounts->setAttribute(Qt::WA_StyledBackground);
    amounts->setStyleSheet(
        QStringLiteral("#invoiceListCardAmounts { background: #F5F5F5; border-radius: 6px; }"));
    auto* amountColumn = new QVBoxLayout(amounts);
    amountColumn->setContentsMargins(12, 8, 12, 8);
    amountColumn->setSpacing(6);
    amountColumn->addLayout(invoiceCardAmountRow(s.total_amount(), totalText_, true));
    amountColumn->addLayout(invoiceCardAmountRow(s.balance_due(), balanceDueText_, false));
    amountColumn->addLayout(invoiceCardAmountRow(s.payment_received(), receivedText_, false));
    column->addWidget(amounts);

    tags_ = new InvoiceStatusTagsRow(record.orderStatus, record.nucleus);
    column->addWidget(tags_);

    tapTarget_ = erpCardTapArea(this, card, numberText_, [this] { tap(); });
}

void InvoiceListItemCard::tap() {
    // the detail page may not be declared yet: the router then opens nothing
    saleDetailPush(invoiceDetailRoute(id_));
}

}  // namespace erp_module
