#include "erp_module/src/receipt/screen/receive_payment_list_item_card.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/text_view.h"
#include "erp_module/src/receipt/vo/receive_payment_card_text.h"
#include "erp_module/src/receipt/widget/receive_payment_status_tags_row.h"
#include "erp_module/src/sales_document/sales_document_routes.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace erp_module {

namespace {
const QColor kReceiptCardGrey = QColor::fromRgba(0xFF9E9E9Eu);
}  // namespace

ReceivePaymentListItemCard::ReceivePaymentListItemCard(const ReceivePaymentRecordEntity& record,
                                                       QWidget* parent)
    : QWidget(parent), id_(record.id.value_or(0)) {
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    payeeText_ = QString::fromStdString(receiptCounterpartyText(record));
    totalText_ = QString::fromStdString(record.foreignCurrencyCode.value_or("")) +
                 core_module::MoneyFormatter::format(record.total);
    numberText_ = QString::fromStdString(receiptNumberText(record));
    timeText_ = core_module::leftToRightRun(QString::fromStdString(receiptTimeText(record)));

    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("receivePaymentListCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#receivePaymentListCard { background: white; border-radius: 8px; }"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(0);

    const auto bold = style.bodyMedium.bold().withColor(colors.text1);
    auto* first = new QHBoxLayout;
    first->setSpacing(16);
    auto* payee = new core_module::TextView(payeeText_, bold);
    payee->setMaxLines(2);
    first->addWidget(payee, 1);
    first->addWidget(new core_module::TextView(totalText_, bold), 0, Qt::AlignTop);
    column->addLayout(first);
    column->addSpacing(16);

    auto* second = new QHBoxLayout;
    second->setSpacing(16);
    auto* number = new core_module::TextView(numberText_, style.bodySmall.withColor(colors.text1));
    number->setMaxLines(2);
    second->addWidget(number, 1);
    second->addWidget(new core_module::TextView(timeText_, style.bodySmall.withColor(kReceiptCardGrey)));
    column->addLayout(second);
    column->addSpacing(8);

    tags_ = new ReceivePaymentStatusTagsRow(record.orderStatus, record.nucleus);
    column->addWidget(tags_);

    auto* tapArea = new zu_devora_zar::SingleGestureDetector;
    tapArea->setChild(card);
    tapArea->setOnTap([this] { tap(); });
    // the payee with the number tells apart receipts that lack one of them
    tapArea->setAccessibleName(payeeText_ + QLatin1Char(' ') + numberText_);
    tapTarget_ = tapArea;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(tapArea);
}

void ReceivePaymentListItemCard::tap() {
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    // the router opens nothing while the detail page is not declared
    auto pushed = navigator->push(receivePaymentDetailRoute(id_));
    (void)pushed;
}

}  // namespace erp_module
