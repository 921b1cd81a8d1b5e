#include "pos_module/src/screen/refund/pay/refund_payment_mobile_layout.h"

#include "core_module/src/design/box_style.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "pos_module/src/screen/refund/amount_input/input_refund_amount_page.h"
#include "pos_module/src/screen/refund/pay/refund_pay_bloc.h"
#include "pos_module/src/screen/refund/pay/refund_payment_rows.h"
#include "pos_module/src/screen/refund/view/default_payment_view.h"
#include "pos_module/src/screen/refund/view/pos_payment_header.h"
#include "pos_module/src/screen/refund/view/pos_payment_summary_section.h"
#include "pos_module/src/screen/refund/view/refund_points_card.h"
#include "pos_module/src/screen/settlement/sections/settlement_payment_section.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/app_bar/app_bar_column.h"
#include "core_module/src/ui/button/primary_button.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/ui/bloc_state_rendering.h"
#include "pos_module/src/ui/checkout_foot_bar.h"
#include "pos_module/src/ui/drop_later.h"
#include "pos_module/src/ui/send_or_add.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace pos_module {

using core_module::R;

namespace {

QWidget* refundMobileDivider() {
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #EBEEF5;"));
    return line;
}

}  // namespace

RefundPaymentMobileLayout::RefundPaymentMobileLayout(RefundPayBloc& bloc, Options options, QWidget* parent)
    : QWidget(parent), bloc_(bloc), options_(std::move(options)) {
    setObjectName(QStringLiteral("RefundPaymentMobileLayout"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#RefundPaymentMobileLayout { background: #F5F5F5; }"));
    auto* holder = new QWidget;
    bodySlot_ = new QVBoxLayout(holder);
    bodySlot_->setContentsMargins(0, 0, 0, 0);
    auto* outer = core_module::appBarScrollPage(
        this,
        {.title = pos_module::PosTexts::current().select_payment_method(), .backgroundColor = Qt::white},
        holder);
    barSlot_ = new QVBoxLayout;
    barSlot_->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(barSlot_);

    states_ = renderBlocStates(this, bloc_, &RefundPaymentMobileLayout::render);
}

RefundPaymentMobileLayout::~RefundPaymentMobileLayout() {
    states_.cancel();
}

void RefundPaymentMobileLayout::render(const RefundPayState& state) {
    renderBody(state);
    renderBottomBar(state);
}

void RefundPaymentMobileLayout::renderBody(const RefundPayState& state) {
    // a control of the old body may be the one whose tap led here
    dropLater(body_);
    pointsCard_ = nullptr;
    defaultPayments_ = nullptr;
    const auto s = pos_module::PosTexts::current();
    body_ = new QWidget;
    auto* column = core_module::columnLayout(body_, {16, 16, 16, 16}, 12);

    auto* header = new QWidget;
    core_module::styleWhiteCard(*header, QStringLiteral("refundMobileHeader"), 8);
    auto* headerColumn = core_module::columnLayout(header, {0, 0, 0, 8}, 8);
    headerColumn->addWidget(new PosPaymentHeader({.title = s.refund_amount(), .amount = state.refundAmount}));
    if ((defaultPayments_ = refundOriginalPaymentsView(bloc_))) {
        headerColumn->addWidget(refundMobileDivider());
        headerColumn->addWidget(defaultPayments_);
    }
    const auto points = refundPointsOf(state, true);
    if (RefundPointsCard::isShown(points)) {
        headerColumn->addWidget(refundMobileDivider());
        pointsCard_ = new RefundPointsCard(points);
        headerColumn->addWidget(pointsCard_);
    }
    column->addWidget(header);

    summary_ = new PosPaymentSummarySection(
        {.payments = state.payments,
         .onDelete =
             [this](const service_module::OpenStorePayment& method) { send(RefundDeletePayment{method}); },
         .actualRefundAmount = state.actualRefundAmount});
    column->addWidget(summary_);
    methods_ = new SettlementPaymentSection(
        {.payments = state.payMethods,
         .connectedNetwork = state.isNetworkAvailable,
         .onSelect = [this](const service_module::OpenStorePayment& method) { openAmountInput(method); }});
    column->addWidget(methods_);
    column->addStretch(1);
    bodySlot_->addWidget(body_);
    body_->show();
}

void RefundPaymentMobileLayout::renderBottomBar(const RefundPayState& state) {
    dropLater(bar_);
    checkout_ = nullptr;
    if (state.payments.empty()) return;
    // grey while an amount blocks the checkout, yet tappable: the bloc decides
    core_module::PrimaryButton::Params params{.onTap = [this] { send(RefundPayCheckout{}); }, .height = 44};
    if (state.blocksCheckout()) params.color = QColor::fromRgba(0xFFEBEEF5u);
    const auto foot = placeCheckoutFootBar(barSlot_, QStringLiteral("refundMobileBar"), std::move(params));
    bar_ = foot.bar;
    checkout_ = foot.button;
}

void RefundPaymentMobileLayout::openAmountInput(const service_module::OpenStorePayment& method) {
    QPointer<RefundPaymentMobileLayout> self(this);
    InputRefundAmountRouteArgs args(
        InputRefundAmountParam{
            .payments = bloc_.state().payments, .payment = method, .totalAmount = bloc_.state().refundAmount},
        [self](service_module::OpenStorePayment payment, std::string amount) {
            if (self) self->send(RefundPayment{std::move(payment), std::move(amount)});
        });
    openPaymentAmountPage(options_.openAmountInput, std::move(args), &inputRefundAmountRoute);
}

void RefundPaymentMobileLayout::send(RefundPayEvent event) {
    sendOrAdd(options_.send, bloc_, std::move(event));
}

}  // namespace pos_module
