/*
 * Lays out one receipt record as a card that opens the receipt's detail when tapped. The
 * constructor turns the record into display texts, keeps them as members and builds the rows from
 * them: payee and total, number and time, then the status tags. The record itself is not kept,
 * only its id, which tap uses for the route. There is no way to update a card, so a changed record
 * needs a new one.
 */
#include "erp_module/src/receipt/screen/receive_payment_list_item_card.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "erp_module/src/receipt/vo/receive_payment_card_text.h"
#include "erp_module/src/receipt/widget/receive_payment_status_tags_row.h"
#include "erp_module/src/sales_document/sales_document_routes.h"
#include "erp_module/src/sales_document/widget/sale_detail_parts.h"
#include "erp_module/src/text/erp_list_card_text.h"
#include "erp_module/src/ui/erp_card_tap_area.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace erp_module {

namespace {
// The value is read as alpha, red, green, blue: an opaque grey with 158 in each channel.
const QColor kReceiptCardGrey = QColor::fromRgba(0xFF9E9E9Eu);
}  // namespace

// A record without an id is held as id 0, which is also what receiptId then returns.
ReceivePaymentListItemCard::ReceivePaymentListItemCard(const ReceivePaymentRecordEntity& record,
                                                       QWidget* parent)
    : QWidget(parent), id_(record.id.value_or(0)) {
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    // The texts are made before any widget because the rows, the tap area's name and the accessors
    // all use the same four members.
    payeeText_ = QString::fromStdString(receiptCounterpartyText(record));
    totalText_ = erpListCardMoney(record.foreignCurrencyCode, record.total);
    numberText_ = QString::fromStdString(receiptNumberText(record));
    timeText_ = erpListCardDate(receiptTimeText(record));

    auto* card = new QWidget;
    auto* column = erpListCardColumn(card, QStringLiteral("receivePaymentListCard"), 0);

    const auto bold = style.bodyMedium.bold().withColor(colors.text1);
    auto* first = new QHBoxLayout;
    first->setSpacing(16);
    auto* payee = new core_module::TextView(payeeText_, bold);
    payee->setMaxLines(2);
    first->addWidget(payee, 1);
    // Only the payee stretches, so the total keeps its full width. Aligned to the top, it stays
    // level with the first line when a long payee wraps onto a second.
    first->addWidget(new core_module::TextView(totalText_, bold), 0, Qt::AlignTop);
    column->addLayout(first);
    column->addSpacing(16);

    auto* second = new QHBoxLayout;
    second->setSpacing(16);
    auto* number = new core_module::TextView(numberText_, style.bodySmall.withColor(colors.text1));
    // A long number may also take two lines; like the payee it gets the spare width, and the time
    // keeps its own.
    number->setMaxLines(2);
    second->addWidget(number, 1);
    second->addWidget(new core_module::TextView(timeText_, style.bodySmall.withColor(kReceiptCardGrey)));
    column->addLayout(second);
    column->addSpacing(8);

    tags_ = new ReceivePaymentStatusTagsRow(record.orderStatus, record.nucleus);
    column->addWidget(tags_);

    // the payee with the number tells apart receipts that lack one of them
    tapTarget_ = erpCardTapArea(this, card, payeeText_ + QLatin1Char(' ') + numberText_, [this] { tap(); });
}

void ReceivePaymentListItemCard::tap() {
    // the router opens nothing while the detail page is not declared
    saleDetailPush(receivePaymentDetailRoute(id_));
}

}  // namespace erp_module
