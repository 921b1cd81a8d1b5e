/*
 * Shows related records as a scrolled column of cards, or an empty view when there are none. The
 * constructor and setRecords store the records and call rebuild, which replaces the whole content
 * widget and refills cards_ through cardOf. A card takes its amount from amountText and its tap
 * from routeOf. Pointers got from cards() therefore hold until the next rebuild.
 */
#include "erp_module/src/sales_document/widget/relation_list_view.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/route.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/sales_document/sales_document_routes.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace erp_module {

namespace {

constexpr int kRelationListGap = 8;

// An absent text becomes two dashes; a text that is present but empty stays empty.
QString relationListText(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QStringLiteral("--");
}

QWidget* relationListTag(const QString& text) {
    const auto& theme = core_module::R::colorThemeExtension().colors->theme;
    auto* tag = new core_module::TextView(text, core_module::R::style().bodySmall.withColor(theme));
    tag->setObjectName(QStringLiteral("relationName"));
    // A QWidget subclass may not paint a style sheet background by itself; this attribute makes it
    // do so.
    tag->setAttribute(Qt::WA_StyledBackground);
    tag->setContentsMargins(6, 2, 6, 2);
    // A copy, since the theme colour is a constant reference and must keep its full opacity for
    // the text.
    QColor pale = theme;
    pale.setAlphaF(0.1);
    // The default format of QColor::name() drops the alpha, which would give an opaque tag in the
    // colour of its own text; HexArgb keeps it.
    tag->setStyleSheet(QStringLiteral("#relationName { background: %1; border-radius: 4px; }")
                           .arg(pale.name(QColor::HexArgb)));
    return tag;
}

}  // namespace

RelationListView::RelationListView(List<InvoiceRelationRecordEntity> records, QWidget* parent)
    : QWidget(parent), records_(std::move(records)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Has to follow the creation of the layout, because rebuild adds the content through layout().
    rebuild();
}

void RelationListView::setRecords(List<InvoiceRelationRecordEntity> records) {
    // Equal records keep the present widgets, and with them the scroll position and the pointers
    // handed out by cards().
    if (records == records_ && content_) return;
    records_ = std::move(records);
    rebuild();
}

std::optional<core_module::PageRouteInfo> RelationListView::routeOf(
    const InvoiceRelationRecordEntity& record) {
    // Comes before the type checks because they dereference the id, which is undefined for an
    // empty optional.
    if (!record.id) return std::nullopt;
    if (record.isSaleOrder()) return salesOrdersDetailRoute(*record.id);
    if (record.isSaleOutboundOrder()) return deliveryOrderDetailRoute(*record.id);
    if (record.isSaleOrderInvoice()) return invoiceDetailRoute(*record.id);
    if (record.isReceiptOrder()) return receivePaymentDetailRoute(*record.id);
    return std::nullopt;
}

QString RelationListView::amountText(const InvoiceRelationRecordEntity& record) {
    const auto& amount = record.isReceiptOrder() ? record.total : record.actual;
    const QString code =
        record.foreignCurrencyCode ? QString::fromStdString(*record.foreignCurrencyCode) : QString();
    // The view borrows the characters of the amount's string, so it is good for this call and must
    // not be stored. An absent amount reaches the formatter as nullopt.
    const auto money = amount ? std::optional<std::string_view>(*amount) : std::nullopt;
    // The code stands directly before the money with no blank added; without a code the money
    // stands alone.
    return code + core_module::MoneyFormatter::format(money);
}

void RelationListView::rebuild() {
    // Deleting the widget also removes it from the layout and deletes its children, the old cards
    // among them. The pointers in cards_ dangle from here on, so the list is cleared at once. On
    // the first call content_ is null and the delete does nothing.
    delete content_;
    cards_.clear();
    if (records_.empty()) {
        content_ = new QWidget;
        content_->setObjectName(QStringLiteral("relationEmpty"));
        content_->setAttribute(Qt::WA_StyledBackground);
        content_->setStyleSheet(QStringLiteral("#relationEmpty { background: white; }"));
        auto* column = new QVBoxLayout(content_);
        column->addWidget(
            new core_module::ListEmptyView({.text = erp_module::ErpTexts::current().nothing_to_see_here()}));
        column->addStretch(1);
        layout()->addWidget(content_);
        return;
    }
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("relationList"));
    // Lets the list take the width of the scroll area instead of keeping its own size hint.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, kRelationListGap, 0, kRelationListGap);
    column->setSpacing(kRelationListGap);
    for (const auto& record : records_) column->addWidget(cardOf(record));
    // Takes the surplus height, so that a few cards stay at the top at their natural height
    // instead of being spread out.
    column->addStretch(1);
    // The list must have its layout by now: QScrollArea does not show a widget whose layout is
    // added later. The scroll area owns the list from here.
    scroll->setWidget(list);
    content_ = scroll;
    layout()->addWidget(content_);
}

// Builds the card and also appends its tap area to cards_, so it has to run once per record, in
// order, after the list was cleared.
QWidget* RelationListView::cardOf(const InvoiceRelationRecordEntity& record) {
    const auto& style = core_module::R::style();
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, 6);
    auto* tagRow = new QHBoxLayout;
    tagRow->addWidget(relationListTag(relationListText(record.name)));
    tagRow->addStretch(1);
    column->addLayout(tagRow);
    auto* row = new QHBoxLayout;
    auto* number = new core_module::TextView(relationListText(record.number), style.bodyMedium.bold());
    number->setObjectName(QStringLiteral("relationNumber"));
    row->addWidget(number, 1);
    auto* amount = new core_module::TextView(amountText(record), style.bodyMedium.bold());
    amount->setObjectName(QStringLiteral("relationAmount"));
    row->addWidget(amount);
    column->addLayout(row);
    auto* time = new core_module::TextView(core_module::leftToRightRun(relationListText(record.timeStr)),
                                           style.bodySmall.withColor(core_module::R::color().text2));
    time->setObjectName(QStringLiteral("relationTime"));
    column->addWidget(time);

    auto* card = new core_module::PavuCard(content, {.padding = QMargins(12, 12, 12, 12)});
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setObjectName(QStringLiteral("relationCard"));
    tap->setChild(card);
    tap->setAccessibleName(relationListText(record.name) + QLatin1Char(' ') +
                           relationListText(record.number));
    // a record that opens nothing stays a plain card
    if (auto route = routeOf(record))
        tap->setOnTap([route = std::move(*route)] {
            // Looked up at the tap and not when the card is built, so the card needs no navigator
            // to exist; without one the tap does nothing.
            const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
            if (!navigator) return;
            auto pushing = navigator->push(route);
            (void)pushing;
        });
    cards_.push_back(tap);
    return tap;
}

}  // namespace erp_module
