/*
 * Builds the narrow-window look of the order and runs its choosers. The constructor sets up the
 * app bar and an empty content column, then hands that column to start(), which calls back into
 * buildOrder(), renderTop() and statusArea(). Taps on the date, customer and salesperson controls
 * start coroutines that wait for an answer and check that the tapped control is still in use.
 * Customer and salesperson answers then go to the bloc as events, and the controls change when a
 * new state is rendered.
 */
#include "pos_module/src/screen/presale_order/presale_order_info_mobile_layout.h"

#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/presale_order/presale_order_info_sections.h"
#include "pos_module/src/ui/dialog/note_text_field.h"
#include "pos_module/src/ui/foot_bar.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pos_module {

namespace {

using core_module::R;

// A white card of the mobile body around `content`.
QWidget* presaleMobileCard(QWidget* content) {
    auto* card = new QWidget;
    core_module::styleWhiteCard(*card, QStringLiteral("presaleMobileCard"), 8);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    column->addWidget(content);
    return card;
}

// Whether the control that asked is still part of the shown layout, so that its answer may be used:
// a page pushed over it hides it for a while, a new state or a narrow-wide switch retires it.
bool presaleMobileShown(const QPointer<QWidget>& part) {
    // Walks from the control up to its layout. The QPointer turns null when the control is
    // deleted, so the loop is then skipped and the answer is refused.
    for (QWidget* widget = part.data(); widget; widget = widget->parentWidget()) {
        // hidden on purpose; a control just built is hidden too until its parent's queued show
        if (widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide)) return false;
        // Tested after the hidden check, so a layout that was itself hidden on purpose is refused.
        // The walk stops here, so a page hidden above the layout does not count.
        if (qobject_cast<PresaleOrderInfoMobileLayout*>(widget)) return true;
    }
    // Reached when the control is gone or its parents no longer lead to a mobile layout.
    return false;
}

}  // namespace

PresaleOrderInfoMobileLayout::PresaleOrderInfoMobileLayout(std::shared_ptr<PresaleOrderInfoBloc> bloc,
                                                           std::function<void()> onCancel,
                                                           PresaleOrderInfoChoosers choosers, QWidget* parent)
    : PresaleOrderInfoLayout(std::move(bloc), std::move(onCancel), std::move(choosers),
                             PresaleOrderInfoLayoutMode::mobile, parent) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("presaleOrderInfoMobile"));
    setAttribute(Qt::WA_StyledBackground);
    // The name selector keeps the grey off the child widgets, and the styled background attribute
    // lets a plain QWidget subclass paint it.
    setStyleSheet(
        QStringLiteral("#presaleOrderInfoMobile { background: %1; }").arg(R::color().backgroundGray.name()));
    auto* column = core_module::columnLayout(this, {}, 0);
    column->addWidget(
        new core_module::PavuPosAppbar({.title = s.pre_sale() + QStringLiteral(" ") + s.information_t()}));
    auto* content = new QVBoxLayout;
    content->setContentsMargins(0, 0, 0, 0);
    column->addLayout(content, 1);
    // Comes last because it renders at once. The virtual calls reach this class's overrides, since
    // its constructor body is already running.
    start(content);
}

QWidget* PresaleOrderInfoMobileLayout::statusArea() {
    return new QWidget;
}

// Runs with top_ emptied and the control pointers cleared by renderOrder(), so a part skipped for
// lack of rights stays null.
void PresaleOrderInfoMobileLayout::renderTop(const PresaleOrderInfoState& state) {
    const auto rights = PresaleOrderInfoRights::current();
    const auto s = pos_module::PosTexts::current();
    // The tap handler discards the returned task. A QCoro task starts at once and carries on
    // without its handle.
    if (rights.orderDate)
        top_->addWidget(presaleMobileCard(presaleOrderInfoDateRow(
            state, [this] { (void)onDateChanged(); }, &date_)));
    auto* people = new QWidget;
    auto* row = core_module::rowLayout(people, {}, 12);
    // No member gives no name, so the add text shows. A member with an empty name gives an empty
    // string, which still counts as set.
    customer_ = buildControl(
        QStringLiteral("images/presale_customer.svg"),
        state.member ? std::optional<std::string>(state.member->name) : std::nullopt, s.add_customer(),
        [this] { (void)onCustomerChanged(); },
        [bloc = bloc_] { bloc->add(PresaleOrderInfoDeleteCustomer{}); }, &customerDelete_);
    row->addWidget(customer_, 1);
    // With this right the two controls share the row equally; without it the customer control
    // takes the full width.
    if (rights.salesPerson) {
        salesPerson_ = buildControl(
            QStringLiteral("images/presale_salesperson.svg"),
            state.salesPerson ? std::optional<std::string>(state.salesPerson->name) : std::nullopt,
            s.add_sales_person(), [this] { (void)onSalesPersonChanged(); },
            [bloc = bloc_] { bloc->add(PresaleOrderInfoDeleteSalesPerson{}); }, &salesPersonDelete_);
        row->addWidget(salesPerson_, 1);
    }
    top_->addWidget(presaleMobileCard(people));
    for (const auto& line : state.skuItems) top_->addWidget(lineSection(line));
}

// Called once per layout, so it creates the lasting frame: top_ and amountsHolder_ stay empty here
// and are filled by the base for each state that needs it.
QWidget* PresaleOrderInfoMobileLayout::buildOrder() {
    const auto s = pos_module::PosTexts::current();
    auto* order = new QWidget;
    auto* column = core_module::columnLayout(order, {}, 0);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    auto* bodyColumn = core_module::columnLayout(body, {16, 12, 16, 12}, kLinesSpacing);
    top_ = core_module::columnLayout(nullptr, {}, kLinesSpacing);
    bodyColumn->addLayout(top_);
    auto* notes = new QWidget;
    auto* notesColumn = new QVBoxLayout(notes);
    notesColumn->setContentsMargins(0, 0, 0, 0);
    notesColumn->addWidget(
        new core_module::TextView(s.note_t(), R::style().bodyMedium.bold().withColor(R::color().text1)));
    // Placed outside top_, so a rebuilt top does not take the note field with it.
    notesColumn->addWidget(noteField());
    bodyColumn->addWidget(presaleMobileCard(notes));
    // Takes up the spare height, so a short order stays at the top of the scroll area.
    bodyColumn->addStretch(1);
    scroll->setWidget(body);
    // The scroll area gets all the spare height, which keeps the amounts and the button bar in
    // place below it while the lines scroll.
    column->addWidget(scroll, 1);

    amountsHolder_ = new QVBoxLayout;
    amountsHolder_->setContentsMargins(16, 8, 16, 8);
    column->addLayout(amountsHolder_);
    // footBar() hands back the row for the buttons through this pointer, so it is used only after
    // that call.
    QHBoxLayout* buttons = nullptr;
    auto* bar = footBar(QStringLiteral("presaleMobileBar"), buttons);
    buttons->setSpacing(12);
    buttons->addWidget(makeCancelButton(), 1);
    buttons->addWidget(makeCheckoutButton(), 1);
    column->addWidget(bar);
    return order;
}

QWidget* PresaleOrderInfoMobileLayout::buildControl(const QString& icon,
                                                    const std::optional<std::string>& name,
                                                    const QString& addText, std::function<void()> onTap,
                                                    std::function<void()> onDelete, QWidget** deleteIcon) {
    auto* body = new QWidget;
    auto* row = core_module::rowLayout(body, {}, 8);
    row->addWidget(new core_module::AssetImage(icon, QSizeF(28, 28), R::color().theme));
    // a customer without a name still counts as set here: an empty text with its delete icon
    const QString text = name ? QString::fromStdString(*name) : addText;
    auto* shown = new core_module::TextView(
        text, R::style().bodyMedium.withColor(name ? R::color().text1 : R::color().theme));
    shown->setMaxLines(1);
    row->addWidget(shown, 1);
    // `deleteIcon` is written only when a name is set. Otherwise the caller's pointer keeps its
    // value, so it must be null beforehand.
    if (name) {
        *deleteIcon = presaleOrderInfoDeleteIcon(addText, R::color().deleteRed, std::move(onDelete));
        row->addWidget(*deleteIcon);
    }
    auto* control = presaleOrderInfoTapArea(body, std::move(onTap));
    control->setAccessibleName(name ? text : addText);
    return control;
}

// The answer arrives inside the shared picking helper, so the check on the control is passed along
// as a callback. It captures only the guarded pointer, not the layout.
QCoro::Task<> PresaleOrderInfoMobileLayout::onDateChanged() {
    QPointer<QWidget> part(date_);
    auto picking =
        presaleOrderInfoPickDate(this, bloc_, choosers_, [part] { return presaleMobileShown(part); });
    co_await std::move(picking);
}

// The layout may be deleted while the picker is open. The control pointer and the bloc are
// therefore copied into the coroutine before the wait, and no member is touched after it.
QCoro::Task<> PresaleOrderInfoMobileLayout::onCustomerChanged() {
    QPointer<QWidget> part(customer_);
    const auto bloc = bloc_;
    auto picking = choosers_.memberPicker();
    const auto chosen = co_await std::move(picking);
    // An empty answer means nothing was chosen, and the customer stays as it was.
    if (!presaleMobileShown(part) || !chosen) co_return;
    bloc->add(PresaleOrderInfoMemberChanged{*chosen});
}

// Works as onCustomerChanged() does. Without the salesperson right salesPerson_ is null, so an
// answer would be dropped.
QCoro::Task<> PresaleOrderInfoMobileLayout::onSalesPersonChanged() {
    QPointer<QWidget> part(salesPerson_);
    const auto bloc = bloc_;
    auto choosing = choosers_.salesPersonPage();
    const auto chosen = co_await std::move(choosing);
    if (!presaleMobileShown(part) || !chosen) co_return;
    bloc->add(PresaleOrderInfoSalesPersonChanged{*chosen});
}

}  // namespace pos_module
