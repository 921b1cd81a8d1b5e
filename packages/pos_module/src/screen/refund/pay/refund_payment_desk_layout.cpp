#include "pos_module/src/screen/refund/pay/refund_payment_desk_layout.h"

#include "data_module/src/entity/store_payment_kind.h"
#include "pos_module/src/screen/refund/pay/refund_pay_bloc.h"
#include "pos_module/src/screen/refund/pay/refund_payment_rows.h"
#include "pos_module/src/screen/refund/view/default_payment_view.h"
#include "pos_module/src/screen/refund/view/refund_points_card.h"
#include "pos_module/src/screen/settlement/desk/settlement_desk_support.h"
#include "pos_module/src/screen/settlement/payment/payment_cell.h"
#include "pos_module/src/screen/settlement/payment/payment_edit_amount_desk_cell.h"
#include "pos_module/src/ui/custom_expansion_tile.h"
#include "pos_module/src/ui/expansion_controller.h"
#include "pos_module/src/ui/painted_box.h"
#include "pos_module/src/ui/shake_scale_text.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/accessibility/keyboard_focus.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pos_module {

using core_module::R;
using core_module::TextView;

namespace {

constexpr int kRefundDeskNoticeHeight = 47;

QWidget* refundDeskActualRow(const std::string& amount) {
    const auto& theme = *R::colorThemeExtension().colors;
    auto* box = new PaintedBox(theme.theme8, std::nullopt, 8);
    box->setObjectName(QStringLiteral("actualRefundAmountRow"));
    box->setFixedHeight(kRefundDeskNoticeHeight);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 0, 12, 0);
    const auto style = R::style().bodyMedium.bold().withColor(theme.theme);
    row->addWidget(new TextView(pos_module::PosTexts::current().actual_refund_amount(), style), 1);
    auto* value = new TextView(core_module::formatCurrency(std::string_view(amount)), style);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(value);
    return box;
}

}  // namespace

RefundPaymentDeskLayout::RefundPaymentDeskLayout(RefundPayBloc& bloc, Options options, QWidget* parent)
    : PaymentDeskFrame(QStringLiteral("RefundPaymentDeskLayout"), parent),
      bloc_(bloc),
      options_(std::move(options)) {
    QWidget* card = buildCard();
    placeColumns(card, buildRightColumn());
    followStates(this, bloc_);
}

RefundPaymentDeskLayout::~RefundPaymentDeskLayout() = default;

// ---- building ----

QWidget* RefundPaymentDeskLayout::buildCard() {
    const Card card = PaymentDeskFrame::buildCard([this] { tapBack(); });
    card.column->addWidget(new TextView(pos_module::PosTexts::current().refund_amount(),
                                        R::style().bodyLarge.bold(), card.widget),
                           0, Qt::AlignHCenter);
    core_module::TextStyle amountStyle;
    amountStyle.fontSize = 64;
    amountStyle.fontWeight = 700;
    amountStyle.color = R::color().formTipYellow;
    amount_ =
        new ShakeScaleText({.text = core_module::formatCurrency(std::string_view(bloc_.state().refundAmount)),
                            .style = amountStyle,
                            .duration = std::chrono::milliseconds(1000)},
                           card.widget);
    amount_->setObjectName(QStringLiteral("refundAmountHeadline"));
    card.column->addWidget(amount_, 0, Qt::AlignHCenter);

    auto* lines = new QWidget;
    lines->setObjectName(QStringLiteral("refundPaymentArea"));
    area_ = paymentDeskColumn(lines);
    addCentredScroll(card, lines, kPaymentAreaMaxWidth);
    lines->setAutoFillBackground(false);  // the card shows through
    return card.widget;
}

QWidget* RefundPaymentDeskLayout::buildRightColumn() {
    auto* panel = new PaintedBox(R::color().backgroundWhite, R::color().moduleGray, 8, this);
    panel->setFixedWidth(kRightColumnWidth);
    addMethodsColumn(panel)->addWidget(buildPadPanel({.arrowUpWhenClosed = true}));
    padPanel_->setObjectName(QStringLiteral("refundPadPanel"));
    return panel;
}

// ---- rendering ----

void RefundPaymentDeskLayout::render(const RefundPayState& state) {
    shown_ = state;
    amount_->setText(core_module::formatCurrency(std::string_view(state.refundAmount)));
    renderArea(state);
    renderMethods(state);
    followMethodsWithAmounts(state);
    renderPad(state);
    followPadPanel(!state.payments.empty());
}

void RefundPaymentDeskLayout::renderArea(const RefundPayState& state) {
    clearPaymentColumn(area_, transient_);
    notice_ = nullptr;
    pointsCard_ = nullptr;
    defaultPayments_ = nullptr;
    actualRow_ = nullptr;
    auto place = [this](QWidget* widget) {
        area_->addWidget(widget);
        widget->show();
        transient_ << widget;
    };
    const auto points = refundPointsOf(state, false);

    if (state.payments.empty()) {
        notice_ = selectPaymentMethodNotice();
        place(notice_);
        if (RefundPointsCard::isShown(points)) place(pointsCard_ = new RefundPointsCard(points));
    } else {
        if ((defaultPayments_ = refundOriginalPaymentsView(bloc_))) place(defaultPayments_);
        if (RefundPointsCard::isShown(points)) place(pointsCard_ = new RefundPointsCard(points));
        place(actualRow_ = refundDeskActualRow(state.actualRefundAmount));
    }
    renderLines(state);
    area_->addStretch(1);
}

void RefundPaymentDeskLayout::renderLines(const RefundPayState& state) {
    const RefundPayState::PaymentLine* online = nullptr;
    for (const auto& line : state.payments) {
        const auto& [method, amount] = line;
        if (data_module::isOnlinePayment(method)) {
            online = &line;
            continue;
        }
        auto* cell = keepAmountCell(method.id, paymentLine(state, method, amount));
        cell->setObjectName(QStringLiteral("refundAmountCell_%1").arg(method.id));
        area_->addWidget(cell);
        cell->show();
    }
    dropUnkeptAmountCells();
    if (online) {
        renderOnlineLine(state, *online);
        area_->addWidget(onlineCell_);
        onlineCell_->show();
    } else {
        dropOnlineCell();
    }
}

void RefundPaymentDeskLayout::renderOnlineLine(const RefundPayState& state,
                                               const RefundPayState::PaymentLine& line) {
    const auto& [method, amount] = line;
    const service_module::OpenStorePayment cellMethod = method;
    auto params = onlineLineParams(
        paymentLine(state, cellMethod, amount), state.onlineCountry,
        [this](const service_module::OpenCountry& country) { send(RefundChangePayCountry{country}); },
        options_.countrySelectorPage);
    if (showOnlineCell(cellMethod, std::move(params)))
        onlineCell_->setObjectName(QStringLiteral("refundOnlineCell"));
}

PaymentLine RefundPaymentDeskLayout::paymentLine(const RefundPayState& state,
                                                 const service_module::OpenStorePayment& method,
                                                 const std::string& amount) {
    return {
        .payment = method,
        .amount = QString::fromStdString(amount),
        .isSelected = state.currentPayment && state.currentPayment->id == method.id,
        .onSelect =
            [this](const service_module::OpenStorePayment& m) {
                send(RefundUpdateCurrentPayment{storeMethod(m)});
            },
        .onClose =
            [this](const service_module::OpenStorePayment& m) { send(RefundDeletePayment{storeMethod(m)}); },
        .onAmountChanged =
            [this](const std::pair<service_module::OpenStorePayment, QString>& change) {
                send(RefundPayment{storeMethod(change.first), change.second.toStdString()});
            }};
}

void RefundPaymentDeskLayout::renderMethods(const RefundPayState& state) {
    auto onTap = [this](const service_module::OpenStorePayment& tapped) {
        if (auto method = findStoreMethod(shown_.payMethods, tapped.id)) send(RefundSelectPayment{*method});
    };
    renderMethodCells(state.payMethods, std::nullopt, state.isNetworkAvailable, onTap);
}

// The lines stand in the left column, their methods in the right one: Tab goes from a method to
// its amount, then on to the next method.
void RefundPaymentDeskLayout::followMethodsWithAmounts(const RefundPayState& state) {
    auto methodCellOf = [&](qint64 id) -> QWidget* {
        for (std::size_t i = 0; i < state.payMethods.size() && i < methodCells().size(); ++i)
            if (state.payMethods[i].id == id) return methodCells()[i];
        return nullptr;
    };
    for (const auto& [method, amount] : state.payments) {
        if (auto* cell = amountCell(method.id)) core_module::setTabFollows(*cell, methodCellOf(method.id));
        if (data_module::isOnlinePayment(method) && onlineCell())
            core_module::setTabFollows(*onlineCell(), methodCellOf(method.id));
    }
}

void RefundPaymentDeskLayout::renderPad(const RefundPayState& state) {
    const bool enabled = !state.payments.empty() && !state.blocksCheckout();
    showPad(enabled, [this] { tapBack(); });
}

// ---- actions ----

void RefundPaymentDeskLayout::tapBack() {
    popOrNavigate(options_.pop);
}

void RefundPaymentDeskLayout::pressPadKey(const QString& key) {
    send(RefundNumberPadEvent{.value = key.toStdString()});
}

void RefundPaymentDeskLayout::pressPadDelete() {
    send(RefundNumberPadEvent{.value = "", .isDelete = true});
}

void RefundPaymentDeskLayout::pressQuickAmount(const QString& amount) {
    QString value = amount;
    if (value.startsWith(QLatin1Char('+'))) value.remove(0, 1);
    send(RefundNumberPadEvent{.value = value.toStdString(), .isAdd = true});
}

void RefundPaymentDeskLayout::confirm() {
    // the key is grey and inert while the lines cannot be paid out
    if (!confirmEnabled_) return;
    send(RefundPayCheckout{});
}

void RefundPaymentDeskLayout::send(RefundPayEvent event) {
    sendOrAdd(options_.send, bloc_, std::move(event));
}

// ---- views for checks ----

QList<QWidget*> RefundPaymentDeskLayout::paymentAreaWidgets() const {
    return widgetsOf(area_);
}

service_module::OpenStorePayment RefundPaymentDeskLayout::storeMethod(
    const service_module::OpenStorePayment& cellMethod) const {
    return storeMethodOf(shown_.payments, shown_.payMethods, cellMethod);
}

}  // namespace pos_module
