/*
 * Shows the checkout on a narrow screen and redraws it from the states of the bloc. The
 * constructor sets up the app bar and two empty slots, then starts the rendering; render()
 * replaces the scrolling body and the bottom bar and lets actions_ follow the state. Input runs
 * the other way: taps become events sent to the bloc, or open a page whose answer is sent as an
 * event. Widget pointers such as summary_ and checkout_ belong to the current rendering and may be
 * null.
 */
#include "pos_module/src/screen/settlement/page/settlement_mobile_layout.h"

#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "pos_module/src/screen/settlement/page/settlement_payment_page.h"
#include "pos_module/src/screen/settlement/sections/settlement_balance_due_section.h"
#include "pos_module/src/screen/settlement/sections/settlement_header_section.h"
#include "pos_module/src/screen/settlement/sections/settlement_payment_section.h"
#include "pos_module/src/screen/settlement/sections/settlement_points_use_section.h"
#include "pos_module/src/screen/settlement/sections/settlement_summary_section.h"
#include "pos_module/src/screen/settlement/settlement_pay_bloc.h"
#include "pos_module/src/screen/settlement/view/payment_status_selector.h"
#include "pos_module/src/screen/settlement/view/unread_sale_banner.h"
#include "pos_module/src/ui/bloc_state_rendering.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/checkout_foot_bar.h"
#include "pos_module/src/ui/drop_later.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/primary_button.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "data_module/src/domain/aggregate/settlement_aggregate.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pos_module {

using core_module::R;
using core_module::TextView;

namespace {

// A row of the more menu: an 18-point icon and the label, 34 high.
zu_devora_zar::SingleGestureDetector* settlementMobileMenuRow(const QString& icon, const QString& label) {
    auto* body = new QWidget;
    body->setFixedHeight(34);
    auto* row = core_module::rowLayout(body, {12, 0, 16, 0}, 8);
    row->addWidget(new CellIcon(icon, {18, 18}, std::nullopt, body));
    row->addWidget(new TextView(label, R::style().bodyMedium), 1);
    // Returned without a tap handler; buildMoreMenu sets it, as it knows the popup to close.
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(body);
    tap->setAccessibleName(label);
    return tap;
}

}  // namespace

SettlementMobileLayout::SettlementMobileLayout(SettlementPayBloc& bloc, QWidget* parent)
    : SettlementMobileLayout(bloc, Options{}, parent) {}

SettlementMobileLayout::SettlementMobileLayout(SettlementPayBloc& bloc, Options options, QWidget* parent)
    : QWidget(parent), bloc_(bloc), options_(std::move(options)) {
    setObjectName(QStringLiteral("SettlementMobileLayout"));
    // A QWidget subclass needs this attribute to paint a background from its style sheet.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#SettlementMobileLayout { background: #F5F5F5; }"));
    auto* outer = core_module::columnLayout(this, {}, 0);
    QList<QWidget*> actions;
    // only a new sale takes an order discount or an exemption
    if (bloc_.isNewSale()) actions << buildMoreMenu();
    // The app bar is built once and not touched by render(), so isNewSale() counts as it stands at
    // construction.
    outer->addWidget(new core_module::PavuAppBar({.title = pos_module::PosTexts::current().check_out(),
                                                  .actions = actions,
                                                  .backgroundColor = Qt::white}));
    // The slots last as long as the layout while their contents are replaced. The body slot takes
    // the spare height, the bar slot only what its bar needs.
    bodySlot_ = new QVBoxLayout;
    bodySlot_->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(bodySlot_, 1);
    barSlot_ = new QVBoxLayout;
    barSlot_->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(barSlot_);

    // Comes last because render() adds to both slots, which must exist before a state is drawn.
    states_ = renderBlocStates(this, bloc_, &SettlementMobileLayout::render);
}

SettlementMobileLayout::~SettlementMobileLayout() {
    // Ends the state rendering before the members go, so that no state reaches render() on a
    // layout being destroyed.
    states_.cancel();
}

QWidget* SettlementMobileLayout::buildMoreMenu() {
    const auto s = pos_module::PosTexts::current();
    // the permissions count as they are when the menu is built
    const bool discount = SettlementLayoutActions::hasPermission(QStringLiteral("posCashier_discount"));
    const bool exempt = SettlementLayoutActions::hasPermission(QStringLiteral("app_tax_free"));
    // The popup's callbacks hold this instead of a bare this, so a row tapped after the layout is
    // gone opens nothing.
    QPointer<SettlementMobileLayout> self(this);
    more_ = new core_module::CustomPopup(
        new CellIcon(QStringLiteral("images/more.svg"), {24, 24}),
        {.contentBuilder = [self, s, discount, exempt](core_module::CustomPopup::Close close) -> QWidget* {
            auto* card = new QWidget;
            card->setObjectName(QStringLiteral("settlementMoreMenu"));
            auto* column = core_module::columnLayout(card, {0, 4, 0, 4}, 0);
            // The page to open comes in as a pointer to member, so one lambda serves both rows. It
            // captures by reference because it is used only while the builder runs; the tap
            // handler inside captures by value, as it runs after the builder has returned.
            auto addRow = [&](const QString& icon, const QString& label,
                              QCoro::Task<> (SettlementMobileLayout::*open)()) {
                auto* row = settlementMobileMenuRow(icon, label);
                row->setOnTap([self, close, open] {
                    // The popup is told to close before the next dialog is opened, so that the
                    // menu is not left standing with it.
                    auto closing = close();
                    (void)closing;
                    // A QCoro task starts running when it is called, and dropping the returned
                    // object does not stop it, so the handler need not await it.
                    if (self) (void)(self->*open)();
                });
                column->addWidget(row);
            };
            if (discount)
                addRow(QStringLiteral("images/discount_icon.svg"), s.discount(),
                       &SettlementMobileLayout::openOrderDiscount);
            if (exempt)
                addRow(QStringLiteral("images/exempt_icon.svg"), s.exempt(),
                       &SettlementMobileLayout::openExemption);
            return card;
        }},
        this);
    more_->setMinimumSize(core_module::kMinTouchTarget, core_module::kMinTouchTarget);
    more_->setAccessibleName(s.more());
    return more_;
}

// Body and bar are built anew for each state, not patched. Whatever must survive the next state
// has to live in the bloc or in this layout, not in their widgets.
void SettlementMobileLayout::render(const SettlementPayState& state) {
    shown_ = state;
    renderBody(state);
    renderBottomBar(state);
    actions_.follow(state);
}

void SettlementMobileLayout::renderBody(const SettlementPayState& state) {
    dropLater(body_);
    // These pointers lead into the old body, so they are cleared before a new one is built. A part
    // that the state leaves out then stays null.
    header_ = nullptr;
    status_ = nullptr;
    summary_ = nullptr;
    methods_ = nullptr;
    // While the status is still initial no new body is built, and the four pointers above stay
    // null.
    if (state.dataLoadingStatus == core_module::DataLoadingStatus::initial) return;

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("settlementMobileBody"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {16, 16, 16, 16}, 8);
    if (state.mayAlreadyBePaid) {
        auto* banner = new UnreadSaleBanner([this] { send(SettlementUnreadSaleNotPaid{}); },
                                            [this] { send(SettlementUnreadSaleWasPaid{}); });
        banner->follow(state);
        column->addWidget(banner);
    }

    // The header section, the balance due and the points use share one container, so header_
    // stands for all three. The latter two appear only when the state asks for them.
    auto* header = new QWidget;
    auto* headerColumn = core_module::columnLayout(header, {}, 8);
    headerColumn->addWidget(actions_.headerSection(state));
    if (state.displayPresaleBalance)
        headerColumn->addWidget(new SettlementBalanceDueSection(state.presaleBalance));
    if (state.displayDeductionSection) headerColumn->addWidget(actions_.pointsUseSection(state));
    header_ = header;
    column->addWidget(header);

    if (state.showPaymentStatus) {
        status_ = new PaymentStatusSelector(
            {.mode = state.paymentMode,
             .onChanged = [this](RetailPaymentMode mode) { send(SettlementPaymentModeChanged{mode}); },
             .mobileStyle = true});
        column->addWidget(status_);
    }
    // The bottom bar is decided by the same test, so the summary and the checkout button come and
    // go together.
    if (!state.payments.empty()) {
        summary_ = new SettlementSummarySection(
            {.payments = state.payments,
             .onDelete =
                 [this](const service_module::OpenStorePayment& m) { send(SettlementDeletePayment{m}); },
             .totalPayAmount = state.totalPayAmount,
             .paymentResult = state.paymentResult});
        column->addWidget(summary_);
    }
    // Unlike the summary, the list of methods does not wait for a payment: it is where the first
    // one is picked.
    methods_ = new SettlementPaymentSection(
        {.payments = state.supportPayments,
         .connectedNetwork = state.connectedNetwork,
         .selectedId = SettlementLayoutActions::firstOnlineId(state),
         .onSelect = [this](const service_module::OpenStorePayment& m) { openPaymentPage(m); }});
    column->addWidget(methods_);
    column->addStretch(1);
    // The scroll area takes ownership of content. Qt wants the content's layout in place before
    // this call, or the widget would not be visible.
    scroll->setWidget(content);
    body_ = scroll;
    bodySlot_->addWidget(body_);
    // A child added to a parent that is already on screen is not made visible at once by
    // addWidget.
    body_->show();
}

void SettlementMobileLayout::renderBottomBar(const SettlementPayState& state) {
    dropLater(bar_);
    checkout_ = nullptr;
    if (state.payments.empty()) return;
    const bool valid =
        retailPaymentValidation(state.paymentMode, state.paymentResult) == RetailPaymentValidation::valid;
    // Only a valid mode and result give the button its onTap; otherwise it gets no handler and a
    // grey colour, so an invalid payment cannot be sent from here.
    core_module::PrimaryButton::Params params{.height = 44};
    if (valid)
        params.onTap = [this] { send(SettlementPayCheckout{}); };
    else
        params.color = R::color().grey100;
    const auto foot =
        placeCheckoutFootBar(barSlot_, QStringLiteral("settlementMobileBar"), std::move(params));
    bar_ = foot.bar;
    checkout_ = foot.button;
}

void SettlementMobileLayout::openPaymentPage(const service_module::OpenStorePayment& method) {
    // Payments and payable amount are read from the aggregate at the moment of the tap, not from
    // the state drawn last.
    SettlementPaymentParam param{.bloc = &bloc_,
                                 .payments = bloc_.aggregate().payments(),
                                 .payment = method,
                                 .amount = bloc_.aggregate().payableAmount()};
    // The amount callback may run after this layout is gone; self is then null and the payment is
    // not sent.
    QPointer<SettlementMobileLayout> self(this);
    SettlementPaymentRouteArgs args(
        std::move(param), [self](service_module::OpenStorePayment payment, std::string amount) {
            if (self) self->send(SettlementPayment{std::move(payment), std::move(amount)});
        });
    openPaymentAmountPage(options_.openPaymentPage, std::move(args), &settlementPaymentRoute);
}

}  // namespace pos_module
