/*
 * Builds the wide settlement screen once, in the constructor, and then redraws it from the states
 * that reach render(). Each render copies the state into shown_ first, then rebuilds the header,
 * payment lines, method cells and pad from it. Cashier actions go the other way: taps become
 * events through send(), and the next state brings their result back. Handlers that run later look
 * methods up in shown_, because the cells carry fewer fields than the bloc needs. Amount and
 * online cells are kept between states, while the other line widgets are made anew.
 */
#include "pos_module/src/screen/settlement/desk/settlement_desk_layout.h"

#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/input/text_editing_controller.h"
#include "data_module/src/entity/store_payment_kind.h"
#include "pos_module/src/screen/settlement/desk/settlement_desk_support.h"
#include "pos_module/src/screen/settlement/discount/set_order_discount_page.h"
#include "pos_module/src/screen/settlement/payment/payment_cell.h"
#include "pos_module/src/screen/settlement/payment/payment_edit_amount_desk_cell.h"
#include "pos_module/src/screen/settlement/payment/pesapal_terminal_amount_cell.h"
#include "pos_module/src/screen/settlement/sections/settlement_balance_due_section.h"
#include "pos_module/src/screen/settlement/sections/settlement_change_remain_view.h"
#include "pos_module/src/screen/settlement/sections/settlement_header_section.h"
#include "pos_module/src/screen/settlement/sections/settlement_points_use_section.h"
#include "pos_module/src/screen/settlement/settlement_pay_bloc.h"
#include "pos_module/src/screen/settlement/view/coupon_selection_dialog.h"
#include "pos_module/src/screen/settlement/view/payment_status_selector.h"
#include "pos_module/src/screen/settlement/view/point_deduction_dialog.h"
#include "pos_module/src/screen/settlement/view/unread_sale_banner.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/dialog/custom_common_dialog.h"
#include "pos_module/src/ui/drop_later.h"
#include "pos_module/src/ui/painted_box.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/accessibility/keyboard_focus.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/number_key_pad.h"
#include "data_module/src/domain/aggregate/settlement_aggregate.h"
#include "data_module/src/helper/pricing_arithmetic.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace pos_module {

using core_module::R;

namespace {

constexpr int kSideButtonHeight = 64;

}  // namespace

SettlementDeskLayout::SettlementDeskLayout(SettlementPayBloc& bloc, QWidget* parent)
    : SettlementDeskLayout(bloc, Options{}, parent) {}

// actions_ is built from bloc_, options_ and shown_ by its default member initialiser, so it has
// to stay declared after them in the class.
SettlementDeskLayout::SettlementDeskLayout(SettlementPayBloc& bloc, Options options, QWidget* parent)
    : PaymentDeskFrame(QStringLiteral("SettlementDeskLayout"), parent),
      bloc_(bloc),
      options_(std::move(options)) {
    QWidget* card = buildCard();
    placeColumns(card, buildRightPanel());
    // Comes last because render() uses the banner, the header slot and the line column without
    // null checks; a state must not arrive before both columns are built.
    followStates(this, bloc_);
}

SettlementDeskLayout::~SettlementDeskLayout() = default;

// ---- building ----

QWidget* SettlementDeskLayout::buildCard() {
    // The qualified name is needed: this class's own buildCard() hides the frame's, which takes
    // the back action.
    const Card card = PaymentDeskFrame::buildCard([this] { tapBack(); });
    unreadSaleBanner_ = new UnreadSaleBanner([this] { send(SettlementUnreadSaleNotPaid{}); },
                                             [this] { send(SettlementUnreadSaleWasPaid{}); }, card.widget);
    card.column->addWidget(unreadSaleBanner_);
    // A layout of its own keeps the header's place between the banner and the scrolled lines, so
    // renderHeader() can swap the header without knowing its index in the card.
    headerSlot_ = new QVBoxLayout;
    headerSlot_->setContentsMargins(0, 0, 0, 0);
    card.column->addLayout(headerSlot_);

    auto* lines = new QWidget;
    lineColumn_ = paymentDeskColumn(lines);
    addCentredScroll(card, lines, kLineColumnMaxWidth);
    lines->setAutoFillBackground(false);  // the card shows through
    return card.widget;
}

QWidget* SettlementDeskLayout::buildRightPanel() {
    auto* panel = new PaintedBox(R::color().backgroundWhite, R::color().moduleGray, 0, this);
    panel->setFixedWidth(kRightPanelWidth);
    auto* row = core_module::rowLayout(panel, {8, 8, 8, 8}, 8);

    auto* box = new PaintedBox(R::color().backgroundWhite, R::color().moduleGray, 8, panel);
    addMethodsColumn(box)->addWidget(buildPadPanel({}));
    row->addWidget(box, 1);

    // only a new sale takes an order discount or an exemption
    if (bloc_.isNewSale()) row->addWidget(buildSideColumn());
    return panel;
}

// Builds the column of optional buttons. Permissions are read here once, so a permission that
// changes later has no effect on a screen already open. A button without its permission is not
// created and its pointer stays null.
QWidget* SettlementDeskLayout::buildSideColumn() {
    sideColumn_ = new QWidget(this);
    sideColumn_->setFixedWidth(kSideColumnWidth);
    auto* column = core_module::columnLayout(sideColumn_, {}, 16);
    const auto s = pos_module::PosTexts::current();
    // Makes one button with a wrapped label. The label is 80 - 8 = 72 wide, which with the padding
    // of 4 on each side fills the column's 80.
    auto sideButton = [this](const QString& text, std::function<void()> onTap) {
        auto* label = new QLabel(text);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        R::style().bodySmall.withColor(R::color().text2).applyTo(*label);
        // the button centres its child at its own size: give the text the width to wrap in
        label->setFixedWidth(kSideColumnWidth - 8);
        // Must follow the style and the word wrap, since the font and the wrapping decide how many
        // lines the text needs at that width.
        label->setFixedHeight(label->heightForWidth(kSideColumnWidth - 8));
        auto* button = new core_module::TWOutlineButton(label,
                                                        {.onTap = std::move(onTap),
                                                         .padding = QMargins(4, 4, 4, 4),
                                                         .height = kSideButtonHeight,
                                                         .width = kSideColumnWidth},
                                                        sideColumn_);
        // The text sits in a child label, so the button itself has to be given the name a screen
        // reader announces.
        button->setAccessibleName(text);
        return button;
    };
    if (SettlementLayoutActions::hasPermission(QStringLiteral("posCashier_discount"))) {
        orderDiscountButton_ = sideButton(s.order_discount(), [this] {
            auto task = openOrderDiscount();
            (void)task;  // runs on by itself
        });
        column->addWidget(orderDiscountButton_);
    }
    if (SettlementLayoutActions::hasPermission(QStringLiteral("app_tax_free"))) {
        exemptButton_ = sideButton(s.exempt(), [this] {
            auto task = openExemption();
            (void)task;  // runs on by itself
        });
        column->addWidget(exemptButton_);
    }
    column->addStretch(1);
    return sideColumn_;
}

// ---- rendering ----

void SettlementDeskLayout::render(const SettlementPayState& state) {
    // Stored before anything is drawn: the tap handlers made below outlive the state argument and
    // read shown_ when they run.
    shown_ = state;
    unreadSaleBanner_->follow(state);
    renderHeader(state);
    renderLines(state);
    renderMethods(state);
    // Needs the cells of both columns, so it runs after renderLines() and renderMethods().
    followMethodsWithAmounts(state);
    renderPad(state);
    followPadPanel(!state.payments.empty());
    actions_.follow(state);
}

void SettlementDeskLayout::renderHeader(const SettlementPayState& state) {
    if (header_) {
        // a control of the old header may be the one whose tap led here
        header_->hide();
        // Hidden at once so that it takes no room in the slot, but freed only when control is back
        // in the event loop, after its own handlers have returned.
        header_->deleteLater();
    }
    header_ = actions_.headerSection(state);
    headerSlot_->addWidget(header_);
}

// Refills the line column from top to bottom: balance due, points and coupons, payment status,
// then either the notice to pick a method or the change view and the payment lines. Widgets placed
// with kept = false go into transient_ and are replaced at the next state; kept cells are put back
// into the column.
void SettlementDeskLayout::renderLines(const SettlementPayState& state) {
    clearPaymentColumn(lineColumn_, transient_);
    // Both point at transient widgets. Without the reset, the accessors would hand out a widget of
    // the former state when the new one does not show it.
    selectBox_ = nullptr;
    changeRemain_ = nullptr;
    auto place = [this](QWidget* widget, bool kept) {
        // Added to the column before show(), since a widget without a parent would open as a
        // window of its own.
        lineColumn_->addWidget(widget);
        widget->show();
        if (!kept) transient_ << widget;
        // a payment line's amount is where the keyboard starts, before the methods
        widget->setProperty(core_module::kKeyboardStartProperty, kept);
    };

    if (state.displayPresaleBalance) place(new SettlementBalanceDueSection(state.presaleBalance), false);
    if (state.displayDeductionSection) place(actions_.pointsUseSection(state), false);
    if (state.showPaymentStatus)
        place(
            new PaymentStatusSelector(
                {.mode = state.paymentMode,
                 .onChanged = [this](RetailPaymentMode mode) { send(SettlementPaymentModeChanged{mode}); }}),
            false);

    bool onlineShown = false;
    if (state.payments.empty()) {
        selectBox_ = selectPaymentMethodNotice();
        place(selectBox_, false);
    } else {
        // An exact payment leaves neither change nor a remainder to tell, so the view is left out.
        if (!std::holds_alternative<data_module::PaymentEqual>(state.paymentResult)) {
            changeRemain_ = new SettlementChangeRemainView(state.paymentResult, state.changeRefusal);
            place(changeRemain_, false);
        }
        auto isCurrent = [&state](qint64 id) {
            return state.currentPayment && state.currentPayment->id == id;
        };
        // Each offline payment gets an amount cell, but online payments share a single place. With
        // the lines cash, online A and online B, the column shows cash and A.
        for (const auto& line : state.payments) {
            const auto& [method, amount] = line;
            if (data_module::isOnlinePayment(method)) {
                // only the first online line is shown
                if (onlineShown) continue;
                onlineShown = true;
                renderOnlineLine(state, line, isCurrent(method.id));
                // renderOnlineLine() drops the cell of the other sort, so just one of the two
                // pointers is set here and the terminal's can be tested first.
                place(terminalCell_ ? static_cast<QWidget*>(terminalCell_) : onlineCell_, true);
                continue;
            }
            // Cells are kept by method id, so a payment that is still there keeps its cell from
            // one state to the next instead of getting a new one.
            place(keepAmountCell(method.id, paymentLine(method, amount, isCurrent(method.id))), true);
        }
    }
    // Runs after the loop because each remaining payment must first have claimed its cell through
    // keepAmountCell(). It also runs with no payments, when no cell was claimed.
    dropUnkeptAmountCells();
    // The last online payment is gone, or there was none. The flag also stays false when the
    // payment list is empty, so the cells are dropped in that case too.
    if (!onlineShown) {
        for (QWidget* gone : {static_cast<QWidget*>(terminalCell_), static_cast<QWidget*>(onlineCell_)}) {
            if (!gone) continue;
            // The cell's own close control may have led here, so it is hidden now and deleted
            // later.
            gone->hide();
            gone->deleteLater();
        }
        terminalCell_ = nullptr;
        onlineCell_ = nullptr;
        // Cleared together with the cells, because followMethodsWithAmounts() takes the online
        // cell's method id from it.
        onlineMethod_.reset();
    }
    // The column is refilled at each render, so the stretch that keeps the lines at the top is
    // added again.
    lineColumn_->addStretch(1);
}

// Brings the one online line up to date, as a terminal cell or as a cell with a customer number.
// The sort that is not needed is dropped first, so the two never stand together.
void SettlementDeskLayout::renderOnlineLine(const SettlementPayState& state,
                                            const SettlementPayState::PaymentLine& line, bool current) {
    const auto& [method, amount] = line;
    const service_module::OpenStorePayment cellMethod = method;
    if (data_module::isPesapalTerminal(cellMethod)) {
        dropOnlineCell();
        PesapalTerminalAmountCell::Params params = paymentLine(cellMethod, amount, current);
        // The same terminal method is updated in place; another id gets a new cell. terminalId_
        // has a meaning only while terminalCell_ is set, hence the test of both.
        if (terminalCell_ && terminalId_ == cellMethod.id) {
            terminalCell_->update(std::move(params));
        } else {
            dropLater(terminalCell_);
            terminalCell_ = new PesapalTerminalAmountCell(std::move(params));
            terminalId_ = cellMethod.id;
        }
        return;
    }
    // renderLines() prefers terminalCell_ when it is set, so a leftover terminal cell would be
    // placed instead of the online one.
    dropLater(terminalCell_);
    showOnlineCell(cellMethod, onlineLineParams(
                                   paymentLine(cellMethod, amount, current), state.country,
                                   [this](const service_module::OpenCountry& country) {
                                       send(SettlementChangePayCountry{country});
                                   },
                                   options_.countrySelectorPage));
}

// Builds the data and callbacks shared by amount, terminal and online cells. The callbacks call
// storeMethod() when they run, so they find the method in the state shown at that moment, not in
// the one the line was built from.
PaymentLine SettlementDeskLayout::paymentLine(const service_module::OpenStorePayment& method,
                                              const std::string& amount, bool current) {
    return {.payment = method,
            .amount = QString::fromStdString(amount),
            .isSelected = current,
            .onSelect =
                [this](const service_module::OpenStorePayment& m) {
                    send(SettlementUpdateCurrentPayment{storeMethod(m)});
                },
            .onClose =
                [this](const service_module::OpenStorePayment& m) {
                    send(SettlementDeletePayment{storeMethod(m)});
                },
            .onAmountChanged =
                [this](const std::pair<service_module::OpenStorePayment, QString>& change) {
                    send(SettlementPayment{storeMethod(change.first), change.second.toStdString()});
                }};
}

void SettlementDeskLayout::renderMethods(const SettlementPayState& state) {
    // The same first online payment whose line renderLines() shows, so the marked method and the
    // visible line agree.
    const auto selectedId = SettlementLayoutActions::firstOnlineId(state);
    auto onTap = [this](const service_module::OpenStorePayment& tapped) {
        // The search covers child methods too, so a tapped child is found by its own id. An id
        // that is no longer among the supported methods sends nothing.
        if (auto method = findStoreMethod(shown_.supportPayments, tapped.id))
            send(SettlementSelectPayment{*method});
    };
    renderMethodCells(state.supportPayments, selectedId, state.connectedNetwork, onTap);
}

// The lines stand in the left column, their methods in the right one: Tab goes from a method to
// its amount, then on to the next method.
void SettlementDeskLayout::followMethodsWithAmounts(const SettlementPayState& state) {
    // Cell i stands for supported method i, as renderMethodCells() was given the same list. Both
    // sizes bound the loop, and a method found only among another's children yields null.
    auto methodCellOf = [&](qint64 id) -> QWidget* {
        for (std::size_t i = 0; i < state.supportPayments.size() && i < methodCells_.size(); ++i)
            if (state.supportPayments[i].id == id) return methodCells_[i];
        return nullptr;
    };
    for (const auto& [method, amount] : state.payments)
        if (auto* cell = amountCell(method.id)) core_module::setTabFollows(*cell, methodCellOf(method.id));
    // Online lines have no amount cell from the loop above, so their two possible cells are linked
    // separately.
    if (terminalCell_) core_module::setTabFollows(*terminalCell_, methodCellOf(terminalId_));
    if (onlineCell_ && onlineMethod_)
        core_module::setTabFollows(*onlineCell_, methodCellOf(onlineMethod_->id));
}

void SettlementDeskLayout::renderPad(const SettlementPayState& state) {
    // Confirming needs at least one payment line and a valid result for the chosen payment mode;
    // with no line the pad stays disabled whatever the validation says.
    const bool enabled =
        !state.payments.empty() &&
        retailPaymentValidation(state.paymentMode, state.paymentResult) == RetailPaymentValidation::valid;
    showPad(enabled, [this] { tapBack(); });
}

// ---- actions ----

void SettlementDeskLayout::tapBack() {
    if (bloc_.canVoid()) {
        auto asking = askVoidThenLeave();
        (void)asking;  // runs on by itself
        return;
    }
    leave();
}

// Asks whether to void the sale, then leaves. Declining still leaves, with the sale kept;
// confirming leaves only if the void succeeded, otherwise the screen stays open.
QCoro::Task<> SettlementDeskLayout::askVoidThenLeave() {
    // The screen can be destroyed while the dialog or the void is pending, so each resume checks
    // this pointer before touching a member.
    QPointer<SettlementDeskLayout> self(this);
    const auto s = pos_module::PosTexts::current();
    // Shared with the confirm callback, so the flag stays valid however long the dialog holds that
    // callback. It stays false when the dialog closes without a confirmation.
    const auto voiding = std::make_shared<bool>(false);
    auto asking = CustomCommonDialog::open({.title = s.void_t(),
                                            .content = s.are_you_sure_you_want_to_cancel_this_order(),
                                            .onConfirm = [voiding] { *voiding = true; },
                                            .onCancel = [] {}});
    co_await std::move(asking);
    if (!self) co_return;
    if (*voiding) {
        auto dropping = self->bloc_.voidCheckout();
        const bool voided = co_await std::move(dropping);
        if (!self || !voided) co_return;
    }
    self->leave();
}

void SettlementDeskLayout::leave() {
    popOrNavigate(options_.pop);
}

// Pad keys edit the customer number while its field has the focus, and otherwise go to the bloc.
// In the event, the first flag marks a quick amount and the second the delete key.
void SettlementDeskLayout::pressPadKey(const QString& key) {
    if (!numberHasFocus()) {
        send(SettlementNumberPadEvent{key.toStdString(), false, false});
        return;
    }
    typeIntoNumber(key);
}

void SettlementDeskLayout::pressPadDelete() {
    if (!numberHasFocus()) {
        send(SettlementNumberPadEvent{"", false, true});
        return;
    }
    // An empty key means delete, the same convention as in customerNumberAfterKey().
    typeIntoNumber(QString());
}

// A quick amount is always money, so it goes to the bloc even while the customer number has the
// focus.
void SettlementDeskLayout::pressQuickAmount(const QString& amount) {
    send(SettlementNumberPadEvent{amount.toStdString(), true, false});
}

// Sends the customer number before the checkout, since the number is held by this screen and the
// bloc would otherwise check out without it. Only the first online payment gets it, matching the
// single online line on show. Without an online payment, just the checkout is sent.
void SettlementDeskLayout::confirm() {
    for (const auto& [method, amount] : bloc_.aggregate().payments()) {
        if (!data_module::isOnlinePayment(method)) continue;
        const bool terminal = data_module::isPesapalTerminal(method);
        // Stays empty for a terminal payment, which also gets an empty number, and when no country
        // has been chosen.
        std::optional<QString> code;
        if (!terminal && bloc_.chosenCountry()) code = bloc_.chosenCountry()->mobileCode;
        send(SettlementPayment{withCustomerNumber(method, terminal ? QString() : onlineNumber_->text(), code),
                               amount});
        break;
    }
    send(SettlementPayCheckout{});
}

// ---- views for checks ----

QList<QWidget*> SettlementDeskLayout::lineColumnWidgets() const {
    return widgetsOf(lineColumn_);
}

// Resolves against shown_, the last rendered state, so its result can differ between two taps on
// the same cell.
service_module::OpenStorePayment SettlementDeskLayout::storeMethod(
    const service_module::OpenStorePayment& cellMethod) const {
    return storeMethodOf(shown_.payments, shown_.supportPayments, cellMethod);
}

}  // namespace pos_module
