/*
 * Builds the pane beside the order list from the order held in the cubit's state. Free functions
 * decide from the order and the user's permissions whether the customer block is shown, which
 * totals are listed and which buttons exist; the widget code only lays out their answers. Each new
 * order goes through render(), which throws the old content away and refills customer_, totals_,
 * buttons_ and mainAction_, so that the accessors and press() speak of the widgets now on screen.
 * What a button or a tapped line does is left to the callbacks in Params.
 */
#include "pos_module/src/screen/order/view/order_detail_pane.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/text_or_dashes.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "data_module/src/entity/pos_desk_tab.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/helper/utils/order_codes.h"
#include "pos_module/src/screen/order/bloc/order_cubit.h"
#include "pos_module/src/screen/refund/refund_order_classes.h"
#include "pos_module/src/ui/cell/order_info_cell.h"
#include "service_module/src/user/user_open_service.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pos_module {

namespace {

// The accessible name joins label and value, so "Phone" with "555" is read as "Phone 555" although
// the two are separate text views. The colon belongs to the visible label only.
QWidget* orderPaneLabelled(const QString& label, const QString& value, int maxLines = 1) {
    const auto& style = core_module::R::style();
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new core_module::TextView(label + QStringLiteral(":"), style.bodyMedium));
    auto* shown = new core_module::TextView(value, style.bodyMedium.bold());
    shown->setMaxLines(maxLines);
    shown->setAccessibleName(label + QStringLiteral(" ") + value);
    layout->addWidget(shown, 1);
    return row;
}

// Without a user service in the container the result is a default-made permission set, so callers
// need no null check.
service_module::OpenUserPermission orderPaneSignedInPermission() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users ? users->permission() : service_module::OpenUserPermission{};
}

}  // namespace

// The phone alone decides: a customer with a number and a name but no phone gets no block.
// buildOrder() also relies on this check before it dereferences order.form.
bool orderPaneShowsCustomer(const data_module::OrderDetailEntity& order) {
    return order.form && order.form->customerPhone && !order.form->customerPhone->empty();
}

// Quantity and amount are listed for every order; an open balance adds what was paid and what is
// still due. Lines of 2 and 3 pieces give a quantity of 5, and an order without lines gives 0.
std::vector<OrderPaneTotal> orderPaneTotals(const data_module::OrderDetailEntity& order) {
    const auto s = pos_module::PosTexts::current();
    core_module::QuantityElement quantity = core_module::QuantityElement::from(int64_t(0));
    if (order.infoList)
        for (const auto& line : *order.infoList) quantity = quantity + line.nums;
    const auto& form = order.form;
    const std::optional<std::string> actual = form ? form->actual : std::nullopt;
    std::vector<OrderPaneTotal> totals{{s.total_qty(), quantity.toString()},
                                       {s.total_amount(), currencyText(actual), true}};
    // The pre-sale test here needs the partly paid status as well as a pre-sale line, and it only
    // picks the label: when it holds, the paid row is called a deposit even if the order also
    // counts as a credit order.
    const bool presaleDue = form && hasPresaleLine(order) && form->paymentStatus == order_code::kPartlyPaid;
    if (!presaleDue && !isCreditOrderWithBalance(order)) return totals;
    totals.push_back({presaleDue ? s.deposit_paid() : s.amount_paid(),
                      core_module::formatCurrency(form->paidDepositAmount)});
    totals.push_back({s.balance_due(), core_module::formatCurrency(form->balanceDueAmount)});
    return totals;
}

// Pre-sale is tested first, so an order that meets both tests goes by the pre-sale permissions.
// With only posPresalePayBalance granted, a pre-sale order with a balance gets presale, payBalance
// and balanceRow, but neither cancel nor refund.
OrderPaneActions orderPaneActions(const data_module::OrderDetailEntity& order,
                                  const service_module::OpenUserPermission& permission) {
    OrderPaneActions actions;
    const bool presaleDue = isPresaleOrderWithBalance(order);
    const bool retailDue = isCreditOrderWithBalance(order);
    if (presaleDue) {
        actions.presale = true;
        actions.cancel = permission.posPresaleCancelOrder;
        actions.payBalance = permission.posPresalePayBalance;
    } else if (retailDue) {
        actions.cancel = permission.posOrderCancel;
        actions.payBalance = permission.posOrderPartpay;
    }
    // Derived from the two buttons, so the row is not laid out empty when the user may do neither.
    actions.balanceRow = actions.cancel || actions.payBalance;
    // An order with an open balance offers no refund, whatever the refund permission says.
    actions.refund = isNotYetRefundedOrder(order) && !presaleDue && !retailDue && permission.posRefundRefund;
    return actions;
}

OrderDetailPane::OrderDetailPane(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("orderDetailPane"));
    setFixedWidth(kWidth);
    // Must be settled before the first render(), because buildActions() calls the function without
    // testing it.
    if (!params_.permission) params_.permission = &orderPaneSignedInPermission;
    root_ = new QVBoxLayout(this);
    root_->setContentsMargins(0, 0, 0, 0);
    // The current state is drawn by hand, then the stream brings the later ones. Should a state
    // come with the same order, render() drops it.
    render(params_.cubit->state());
    states_ = params_.cubit->stream().listen([this](const OrderState& next) { render(next); });
}

OrderDetailPane::~OrderDetailPane() {
    // The listener holds a bare this, so it has to be gone before the pane is.
    states_.cancel();
}

QStringList OrderDetailPane::buttonTexts() const {
    QStringList texts;
    for (const auto& [text, action] : buttons_) texts << text;
    return texts;
}

// Runs the stored action directly, not through the widget, so the throttle asked for in a button's
// spec is not part of this path. With two equal texts the first one added wins.
bool OrderDetailPane::press(const QString& text) {
    for (const auto& [name, action] : buttons_)
        if (name == text) {
            action();
            return true;
        }
    return false;
}

namespace {

// No order, an order without a form and a form without an id all give no id.
std::optional<int64_t> orderPaneShownId(const std::optional<data_module::OrderDetailEntity>& shown) {
    return shown && shown->form ? shown->form->id : std::nullopt;
}

}  // namespace

// The id now on screen is handed over along with the wanted one, as the order may be shown
// already; if it is not, render() reports each order it builds later.
void OrderDetailPane::arriveByKeyboard(int64_t orderId) {
    arrival_.expect(orderId, *this, shown_ ? orderPaneShownId(shown_) : std::nullopt, mainAction_);
}

void OrderDetailPane::render(const OrderState& state) {
    // shown_ starts out empty and would equal a first state without an order; built_ lets that
    // first call through, so the empty page is still made.
    if (built_ && shown_ == state.orderDetail) return;
    built_ = true;
    shown_ = state.orderDetail;
    // Deleting the content also deletes the customer block and the buttons inside it, so the
    // pointers to them are reset before anything can read them. On the first call content_ is null
    // and the delete does nothing.
    delete content_;
    mainAction_ = nullptr;
    customer_ = nullptr;
    totals_.clear();
    buttons_.clear();
    shownEmpty_ = !state.orderDetail;
    if (!state.orderDetail) {
        content_ = paneEmptyPage();
        root_->addWidget(content_);
        return;
    }
    QVBoxLayout* column = nullptr;
    content_ = paneBox(QStringLiteral("orderDetailPaneBox"), column);
    column->addWidget(buildOrder(*state.orderDetail), 1);
    column->addWidget(buildActions(*state.orderDetail));
    root_->addWidget(content_);
    // Told last, when the new buttons exist and mainAction_ is final. The empty page returns
    // earlier and reports nothing.
    arrival_.shown(*this, orderPaneShownId(shown_), mainAction_);
}

QWidget* OrderDetailPane::buildOrder(const data_module::OrderDetailEntity& order) {
    const auto s = pos_module::PosTexts::current();
    QVBoxLayout* lines = nullptr;
    auto* scroll = paneScroll(lines);

    if (orderPaneShowsCustomer(order)) {
        customer_ = new QWidget;
        customer_->setObjectName(QStringLiteral("orderPaneCustomer"));
        auto* rows = new QVBoxLayout(customer_);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->addWidget(
            orderPaneLabelled(s.member_no(), core_module::textOrDashes(order.form->customerNumber)));
        // The name may wrap to a second line; number and phone keep to one.
        rows->addWidget(
            orderPaneLabelled(s.name_t(), core_module::textOrDashes(order.form->customerName), 2));
        rows->addWidget(orderPaneLabelled(s.phone_t(), core_module::textOrDashes(order.form->customerPhone)));
        lines->addWidget(customer_);
    }

    lines->addWidget(orderInfoCellHeader(s.quantity_t()));

    if (order.infoList)
        for (std::size_t i = 0; i < order.infoList->size(); ++i) {
            const auto& line = (*order.infoList)[i];
            auto* cell = new OrderInfoCell({.line = line,
                                            .tab = data_module::POSDeskTab::orders,
                                            .quantityController = params_.quantityController});
            // The index is copied into the handler because the loop variable is gone by the time
            // of a tap. It is the line's position in infoList, counted from 0.
            lines->addWidget(paneTappableLine(cell, line.goodsName, [this, index = int(i)] {
                if (params_.onTapLine) params_.onTapLine(index);
            }));
        }

    if (auto* note =
            paneNoteBox(QStringLiteral("orderPaneNote"), order.form ? order.form->data : std::nullopt))
        lines->addWidget(note);

    // Kept in the member because shownTotals() hands out a reference to it.
    totals_ = orderPaneTotals(order);
    auto* totalsBox = paneTotalsBox(totals_);
    totalsBox->setObjectName(QStringLiteral("orderPaneTotals"));
    lines->addWidget(totalsBox);
    lines->addSpacing(60);
    // Takes up the spare height of a short order, so its rows stay at the top.
    lines->addStretch(1);
    return scroll;
}

QWidget* OrderDetailPane::buildActions(const data_module::OrderDetailEntity& order) {
    const auto s = pos_module::PosTexts::current();
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("orderPaneActions"));
    auto* column = core_module::columnLayout(card, {12, 8, 12, 12}, 8);
    // The callback is named by a member pointer and looked up at the press, so an unset one makes
    // the button do nothing. The widget and buttons_ get the same action, in the order of the
    // calls: a refundable order lists Details, Print, Refund.
    const auto add = [this](QHBoxLayout* row, const PaneButton& spec, std::function<void()> Params::*member,
                            const QString& name = {}) {
        const auto action = [this, member] {
            if (params_.*member) (params_.*member)();
        };
        QWidget* button = paneButton(spec, action);
        if (!name.isEmpty()) button->setAccessibleName(name);
        row->addWidget(button, 1);
        buttons_.emplace_back(spec.text, action);
        return button;
    };
    const auto actions = orderPaneActions(order, params_.permission());
    if (actions.balanceRow) {
        auto* balanceRow = new QHBoxLayout;
        if (actions.cancel)
            add(balanceRow, {.text = s.cancel_t(), .icon = QStringLiteral("images/xthin_bold.svg")},
                &Params::onCancel);
        if (actions.payBalance)
            add(balanceRow,
                {.text = s.pay_balance(), .icon = QStringLiteral("images/refund.svg"), .filled = true},
                &Params::onPayBalance);
        column->addLayout(balanceRow);
    }
    auto* row = new QHBoxLayout;
    QWidget* details =
        add(row, {.text = s.details(), .icon = QStringLiteral("images/details.svg")}, &Params::onDetails);
    QWidget* print =
        add(row, {.text = s.print_t(), .icon = QStringLiteral("images/printer.svg"), .throttle = true},
            &Params::onPrint);
    if (actions.refund) {
        // The only place that sets mainAction_; without a Refund button it keeps the null that
        // render() gave it.
        mainAction_ = add(
            row,
            {.text = s.refund_t(), .icon = QStringLiteral("images/icon_open_refunded.svg"), .throttle = true},
            &Params::onRefund, refundActionName(order.form ? order.form->number : std::nullopt));
        paneMainActionFirst(*mainAction_, {details, print});
    }
    column->addLayout(row);
    return card;
}

}  // namespace pos_module
