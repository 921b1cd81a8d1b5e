/*
 * Arranges the pre-sale order as a fixed-width desktop card with a header above a content area
 * that the base layout fills. buildOrder creates the lasting frame, with holders for the top part,
 * the lines and the amounts, and has to run before renderTop, which puts the date row, the cards
 * and the lines into them. Taps open a chooser or a delete action, and the outcome goes to the
 * bloc as an event; nothing here changes the order directly. Choosers may outlast this widget, so
 * their callbacks work on a shared bloc pointer rather than on the layout's members.
 */
#include "pos_module/src/screen/presale_order/presale_order_info_desk_layout.h"

#include "core_module/src/design/box_style.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "pos_module/src/ui/dialog/note_text_field.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pos_module {

namespace {
using core_module::R;
}  // namespace

// No name and an empty name look the same. buildCard compares against this same "--" to decide on
// the trash icon, so the two places have to change together.
QString PresaleOrderInfoDeskLayout::cardValue(const std::optional<std::string>& name) {
    if (!name || name->empty()) return QStringLiteral("--");
    return QString::fromStdString(*name);
}

PresaleOrderInfoDeskLayout::PresaleOrderInfoDeskLayout(std::shared_ptr<PresaleOrderInfoBloc> bloc,
                                                       std::function<void()> onCancel,
                                                       PresaleOrderInfoChoosers choosers, QWidget* parent)
    : PresaleOrderInfoLayout(std::move(bloc), std::move(onCancel), std::move(choosers),
                             PresaleOrderInfoLayoutMode::desktop, parent) {
    core_module::styleWhiteCard(*this, QStringLiteral("presaleOrderInfoDesk"), 8);
    setFixedWidth(kWidth);
    auto* column = core_module::columnLayout(this, {}, 0);
    header_ = new core_module::CommonDialogHeader(
        pos_module::PosTexts::current().confirm_pre_order_information(),
        {.onClose =
             [] {
                 // The header's close button pops through the navigator, not through onCancel, and
                 // does nothing when no navigator is registered.
                 if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>())
                     navigator->pop(std::nullopt, true);
             },
         .closeRight = 16});
    column->addWidget(header_);
    auto* content = new QVBoxLayout;
    content->setContentsMargins(0, 0, 0, 0);
    column->addLayout(content);
    // Comes last, when the content area is already in the column. Called from this constructor's
    // body, its virtual calls reach this class's overrides, which they would not during the base
    // constructor.
    start(content);
}

QWidget* PresaleOrderInfoDeskLayout::statusArea() {
    auto* area = new QWidget;
    // A fixed height keeps the card from shrinking to the size of a small indicator or message.
    area->setFixedHeight(kStatusHeight);
    return area;
}

void PresaleOrderInfoDeskLayout::renderTop(const PresaleOrderInfoState& state) {
    // Read again on each render, so a changed right shows at the next one. date_ and salesPerson_
    // are written only when their right is present.
    const auto rights = PresaleOrderInfoRights::current();
    const auto s = pos_module::PosTexts::current();
    if (rights.orderDate)
        top_->addWidget(presaleOrderInfoDateRow(
            state, [this] { (void)onDateChanged(); }, &date_));
    auto* cards = new QHBoxLayout;
    cards->setSpacing(12);
    customer_ = buildCard(
        QStringLiteral("images/presale_customer.svg"), s.customer(),
        cardValue(state.member ? std::optional<std::string>(state.member->name) : std::nullopt),
        [this] { onCustomerChanged(); }, [bloc = bloc_] { bloc->add(PresaleOrderInfoDeleteCustomer{}); },
        &customerDelete_);
    // Both cards have stretch 1 and share the width equally; without the salesperson right the
    // customer card takes all of it.
    cards->addWidget(customer_, 1);
    if (rights.salesPerson) {
        salesPerson_ = buildCard(
            QStringLiteral("images/presale_salesperson.svg"), s.sales_person_t(),
            cardValue(state.salesPerson ? std::optional<std::string>(state.salesPerson->name) : std::nullopt),
            [this] { (void)onSalesPersonChanged(); },
            [bloc = bloc_] { bloc->add(PresaleOrderInfoDeleteSalesPerson{}); }, &salesPersonDelete_);
        cards->addWidget(salesPerson_, 1);
    }
    top_->addLayout(cards);
    buildLines(state);
}

// The note field and the buttons sit in the outer column, not in top_, so refilling the top part
// leaves the typed text and the cursor alone.
QWidget* PresaleOrderInfoDeskLayout::buildOrder() {
    const auto s = pos_module::PosTexts::current();
    auto* order = new QWidget;
    auto* column = core_module::columnLayout(order, {24, 16, 24, 24}, 16);
    top_ = new QVBoxLayout;
    top_->setSpacing(16);
    column->addLayout(top_);
    lines_ = new QScrollArea;
    // The inner widget follows the viewport's width, so with the horizontal bar off the lines
    // scroll only vertically.
    lines_->setWidgetResizable(true);
    lines_->setFrameShape(QFrame::NoFrame);
    lines_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(lines_);
    column->addWidget(
        new core_module::TextView(s.note_t(), R::style().bodyMedium.bold().withColor(R::color().text1)));
    column->addWidget(noteField());
    amountsHolder_ = new QVBoxLayout;
    amountsHolder_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(amountsHolder_);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    buttons->addStretch(1);
    // The list order puts cancel on the left; the stretches on both sides keep the pair centred.
    for (QWidget* button : {makeCancelButton(), makeCheckoutButton()}) {
        button->setFixedWidth(160);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);
    return order;
}

// The whole body is one tap area, with the trash icon as a second one inside it. `deleteIcon` is
// written only when there is a value to delete; for "--" the caller's pointer keeps what it held.
QWidget* PresaleOrderInfoDeskLayout::buildCard(const QString& icon, const QString& label,
                                               const QString& value, std::function<void()> onTap,
                                               std::function<void()> onDelete, QWidget** deleteIcon) {
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("presaleDeskCard"));
    // Lets a plain QWidget paint the style sheet's border. The rule names the object so that the
    // labels inside do not get a border too.
    body->setAttribute(Qt::WA_StyledBackground);
    body->setStyleSheet(QStringLiteral("#presaleDeskCard { border: 1px solid %1; border-radius: 8px; }")
                            .arg(R::color().moduleGray.name()));
    auto* row = core_module::rowLayout(body, {12, 12, 12, 12}, 8);
    row->addWidget(new core_module::AssetImage(icon, QSizeF(32, 32), R::color().theme));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(
        new core_module::TextView(label, R::style().bodyMedium.bold().withColor(R::color().text1)));
    auto* shown = new core_module::TextView(value, R::style().bodySmall.withColor(R::color().text2));
    // Limits a long name to one line, so it does not make the card taller.
    shown->setMaxLines(1);
    texts->addWidget(shown);
    row->addLayout(texts, 1);
    row->addWidget(new core_module::AssetImage(QStringLiteral("images/presale_edit.svg"), QSizeF(16, 16)));
    if (value != QStringLiteral("--")) {
        *deleteIcon = presaleOrderInfoDeleteIcon(label, R::color().text2, std::move(onDelete));
        row->addWidget(*deleteIcon);
    }
    auto* card = presaleOrderInfoTapArea(body, std::move(onTap));
    card->setAccessibleName(label + QStringLiteral(" ") + value);
    return card;
}

void PresaleOrderInfoDeskLayout::buildLines(const PresaleOrderInfoState& state) {
    auto* inner = new QWidget;
    auto* column = core_module::columnLayout(inner, {}, kLinesSpacing);
    for (const auto& line : state.skuItems) column->addWidget(lineSection(line));
    // setWidget would delete the previous content at once. Taking it out first and using
    // deleteLater keeps it until control returns to the event loop, so a control in a line whose
    // signal led to this rebuild is not destroyed inside its own handler.
    if (QWidget* old = lines_->takeWidget()) old->deleteLater();
    lines_->setWidget(inner);
    const int needed = inner->sizeHint().height();
    // A single section is shown whole, however tall. From two on the height is capped: sections
    // needing 40 pixels more than kLinesMaxHeight get exactly that height and scroll, while
    // smaller ones get just what they need.
    lines_->setFixedHeight(sections_.size() <= 1 ? needed : std::min(needed, kLinesMaxHeight));
}

void PresaleOrderInfoDeskLayout::onCustomerChanged() {
    auto showing =
        choosers_.memberDialog([bloc = bloc_](const data_module::MemberEntity& member, bool andOrder) {
            // The member has to be added before the checkout, which would otherwise start with the
            // previous customer.
            bloc->add(PresaleOrderInfoMemberChanged{member});
            if (andOrder) bloc->add(PresaleOrderInfoCheckout{});
        });
    (void)showing;  // runs on by itself until the dialog closes
}

QCoro::Task<> PresaleOrderInfoDeskLayout::onSalesPersonChanged() {
    // The layout can be deleted while the dialog is open, so it is watched through a QPointer and
    // the bloc is copied before the wait.
    QPointer<PresaleOrderInfoDeskLayout> self(this);
    const auto bloc = bloc_;
    auto choosing = choosers_.salesPersonDialog();
    const auto chosen = co_await std::move(choosing);
    // The pointer is tested before isVisible is called on it. A cancelled dialog keeps the current
    // salesperson; removing one is left to the trash icon.
    if (!self || !self->isVisible() || !chosen) co_return;
    bloc->add(PresaleOrderInfoSalesPersonChanged{*chosen});
}

QCoro::Task<> PresaleOrderInfoDeskLayout::onDateChanged() {
    // the event goes to the bloc taken now, shown or not (a closed bloc drops it)
    auto picking = presaleOrderInfoPickDate(this, bloc_, choosers_, {});
    // No member is read after this wait, so the layout may be gone by the time the picker closes.
    co_await std::move(picking);
}

}  // namespace pos_module
