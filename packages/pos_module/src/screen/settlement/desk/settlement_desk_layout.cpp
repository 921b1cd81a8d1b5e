#include "pos_module/src/screen/settlement/desk/settlement_desk_layout.h"

#include "pos_module/src/screen/cashier/discount/set_order_discount_page.h"
#include "pos_module/src/screen/cell/cell_icon.h"
#include "pos_module/src/screen/dialog/custom_common_dialog.h"
#include "pos_module/src/screen/settlement/desk/settlement_desk_support.h"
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
#include "pos_module/src/ui/custom_expansion_tile.h"
#include "pos_module/src/ui/expansion_controller.h"
#include "pos_module/src/ui/painted_box.h"
#include "pos_module/src/ui/text_editing_controller.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/number_key_pad.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/domain/aggregate/settlement_aggregate.h"
#include "data_module/src/helper/pricing_arithmetic.h"
#include "service_module/src/user/user_open_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace pos_module {

using core_module::R;
using core_module::TextView;

namespace {

constexpr int kPadHeaderHeight = 46;
constexpr int kSelectBoxHeight = 47;
constexpr int kSideButtonHeight = 64;

bool settlementDeskHasPermission(const QString& code) {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users && users->permission().has(code);
}

std::optional<qint64> settlementDeskFirstOnlineId(const SettlementPayState& state) {
    for (const auto& [method, amount] : state.payments)
        if (method.paymentType == 1) return method.id;
    return std::nullopt;
}

}  // namespace

SettlementDeskLayout::SettlementDeskLayout(SettlementPayBloc& bloc, QWidget* parent)
    : SettlementDeskLayout(bloc, Options{}, parent) {}

SettlementDeskLayout::SettlementDeskLayout(SettlementPayBloc& bloc, Options options, QWidget* parent)
    : QWidget(parent),
      bloc_(bloc),
      options_(std::move(options)),
      onlineNumber_(new TextEditingController(QString(), this)),
      keyboardCtrl_(new ExpansionController(this)) {
    setObjectName(QStringLiteral("SettlementDeskLayout"));
    if (PaymentEditOnlineAmountDeskCell::flagHost().isEmpty())
        PaymentEditOnlineAmountDeskCell::setFlagHost(staticContentHost());

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(8);
    row->addWidget(buildCard(), 1);
    row->addWidget(buildRightPanel());

    render(bloc_.state());
    QPointer<SettlementDeskLayout> self(this);
    states_ = bloc_.stream().listen([self](const SettlementPayState& state) {
        if (self) self->render(state);
    });
}

SettlementDeskLayout::~SettlementDeskLayout() {
    states_.cancel();
}

// ---- building ----

QWidget* SettlementDeskLayout::buildCard() {
    auto* card = new PaintedBox(R::color().backgroundWhite, std::nullopt, 8, this);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto* chipBody = new PaintedBox(R::color().backgroundGray, std::nullopt, 18);
    chipBody->setFixedHeight(36);
    auto* chipRow = new QHBoxLayout(chipBody);
    chipRow->setContentsMargins(12, 0, 14, 0);
    chipRow->setSpacing(4);
    chipRow->addWidget(
        new core_module::AssetImage(QStringLiteral("images/arrow_left.svg"), {18, 18}, R::color().text2));
    const QString back = core_module::S::current().back_t();
    chipRow->addWidget(new TextView(back, R::style().bodyMedium.withColor(R::color().text2)));
    auto* chip = new zu_devora_zar::SingleGestureDetector(card);
    chip->setChild(chipBody);
    chip->setOnTap([this] { tapBack(); });
    chip->setAccessibleName(back);
    backChip_ = chip;
    column->addWidget(chip, 0, Qt::AlignLeft);

    headerSlot_ = new QVBoxLayout;
    headerSlot_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(headerSlot_);

    lineScroll_ = clearVerticalScroll(card);
    lineScroll_->setMaximumWidth(kLineColumnMaxWidth);
    auto* lines = new QWidget;
    lineColumn_ = new QVBoxLayout(lines);
    lineColumn_->setContentsMargins(0, 0, 0, 0);
    lineColumn_->setSpacing(10);
    lineColumn_->addStretch(1);
    lineScroll_->setWidget(lines);
    lines->setAutoFillBackground(false);  // the card shows through
    auto* centred = new QHBoxLayout;
    centred->addStretch(0);
    centred->addWidget(lineScroll_, 1);
    centred->addStretch(0);
    column->addLayout(centred, 1);
    return card;
}

QWidget* SettlementDeskLayout::buildRightPanel() {
    auto* panel = new PaintedBox(R::color().backgroundWhite, R::color().moduleGray, 0, this);
    panel->setFixedWidth(kRightPanelWidth);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(8);

    auto* box = new PaintedBox(R::color().backgroundWhite, R::color().moduleGray, 8, panel);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(8);
    auto* methodsScroll = clearVerticalScroll(box);
    auto* methods = new QWidget;
    methodColumn_ = new QVBoxLayout(methods);
    methodColumn_->setContentsMargins(0, 0, 0, 0);
    methodColumn_->setSpacing(10);
    methodColumn_->addStretch(1);
    methodsScroll->setWidget(methods);
    methods->setAutoFillBackground(false);  // the box shows through
    column->addWidget(methodsScroll, 1);
    column->addWidget(buildPadPanel());
    row->addWidget(box, 1);

    // only a new sale takes an order discount or an exemption
    if (bloc_.isNewSale()) row->addWidget(buildSideColumn());
    return panel;
}

QWidget* SettlementDeskLayout::buildPadPanel() {
    auto* body = new QWidget;
    padSlot_ = new QVBoxLayout(body);
    padSlot_->setContentsMargins(0, 8, 0, 0);
    padSlot_->setSpacing(0);
    padPanel_ = new CustomExpansionTile(
        {.headerBuilder = [](const QVariantAnimation& animation, bool isExpanded) -> QWidget* {
             auto* bar = new PaintedBox(R::color().backgroundWhite, std::nullopt, 0);
             bar->setFixedHeight(kPadHeaderHeight);
             auto* row = new QHBoxLayout(bar);
             row->setContentsMargins(8, 0, 8, 0);
             row->setSpacing(6);
             row->addStretch(1);
             const auto s = core_module::S::current();
             const QString text = isExpanded ? s.collapse_t() : s.expand_t();
             row->addWidget(new TextView(text, R::style().bodyMedium.withColor(R::color().text2)));
             row->addWidget(new PanelArrow(animation, false, bar));
             row->addStretch(1);
             bar->setAccessibleName(text);
             return bar;
         },
         .children = {body},
         .controller = keyboardCtrl_},
        this);
    return padPanel_;
}

QWidget* SettlementDeskLayout::buildSideColumn() {
    sideColumn_ = new QWidget(this);
    sideColumn_->setFixedWidth(kSideColumnWidth);
    auto* column = new QVBoxLayout(sideColumn_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    const auto s = core_module::S::current();
    auto sideButton = [this](const QString& text, std::function<void()> onTap) {
        auto* label = new QLabel(text);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        R::style().bodySmall.withColor(R::color().text2).applyTo(*label);
        // the button centres its child at its own size: give the text the width to wrap in
        label->setFixedWidth(kSideColumnWidth - 8);
        label->setFixedHeight(label->heightForWidth(kSideColumnWidth - 8));
        auto* button = new core_module::TWOutlineButton(label,
                                                        {.onTap = std::move(onTap),
                                                         .padding = QMargins(4, 4, 4, 4),
                                                         .height = kSideButtonHeight,
                                                         .width = kSideColumnWidth},
                                                        sideColumn_);
        button->setAccessibleName(text);
        return button;
    };
    if (settlementDeskHasPermission(QStringLiteral("posCashier_discount"))) {
        orderDiscountButton_ = sideButton(s.order_discount(), [this] {
            auto task = openOrderDiscount();
            (void)task;  // runs on by itself
        });
        column->addWidget(orderDiscountButton_);
    }
    if (settlementDeskHasPermission(QStringLiteral("app_tax_free"))) {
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
    shown_ = state;
    renderHeader(state);
    renderLines(state);
    renderMethods(state);
    renderPad(state);
    followPanel(state);
    coupons_.follow(state);
}

void SettlementDeskLayout::renderHeader(const SettlementPayState& state) {
    if (header_) {
        // a control of the old header may be the one whose tap led here
        header_->hide();
        header_->deleteLater();
    }
    header_ = new SettlementHeaderSection(
        {.actualAmount = state.actualAmount,
         .totalAmount = state.totalAmount,
         .discountAmount = state.discountAmount,
         .orderDiscountAmount = state.orderDiscountAmount,
         .totalTaxAmount = state.totalTaxAmount,
         .exemptAmount = state.exemptAmount,
         .isExempt = state.isExempt,
         .items = bloc_.parameter().items(),
         .hasCoupons = !state.availableCoupons.empty() || !state.unavailableCoupons.empty(),
         .selectedCoupon = state.selectedCoupon,
         .couponAmount = state.couponAmount,
         .connectedNetwork = state.connectedNetwork,
         .onSelectCoupon =
             [this] {
                 auto task = openCoupons();
                 (void)task;  // runs on by itself
             },
         .onDeleteCoupon = [this] { send(SettlementCouponDelete{}); }});
    headerSlot_->addWidget(header_);
}

void SettlementDeskLayout::renderLines(const SettlementPayState& state) {
    while (lineColumn_->count() > 0) delete lineColumn_->takeAt(0);
    for (QWidget* widget : transient_) {
        widget->hide();
        widget->deleteLater();
    }
    transient_.clear();
    selectBox_ = nullptr;
    changeRemain_ = nullptr;
    auto place = [this](QWidget* widget, bool kept) {
        lineColumn_->addWidget(widget);
        widget->show();
        if (!kept) transient_ << widget;
    };

    if (state.displayPresaleBalance) place(new SettlementBalanceDueSection(state.presaleBalance), false);
    if (state.displayDeductionSection)
        place(new SettlementPointsUseSection({.points = state.deductionPoints,
                                              .amount = state.pointsDeductionAmount,
                                              .onTap =
                                                  [this] {
                                                      auto task = openPoints();
                                                      (void)task;  // runs on by itself
                                                  }}),
              false);
    if (state.showPaymentStatus)
        place(
            new PaymentStatusSelector(
                {.mode = state.paymentMode,
                 .onChanged = [this](RetailPaymentMode mode) { send(SettlementPaymentModeChanged{mode}); }}),
            false);

    std::map<qint64, PaymentEditAmountDeskCell*> keptCells;
    bool onlineShown = false;
    if (state.payments.empty()) {
        auto* box = new PaintedBox(R::color().chestnut100, std::nullopt, 4);
        box->setObjectName(QStringLiteral("selectPaymentMethod"));
        box->setFixedHeight(kSelectBoxHeight);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(8, 0, 8, 0);
        auto* text = new TextView(core_module::S::current().please_select_payment_method(),
                                  R::style().bodyMedium.withColor(R::color().red));
        text->setAlignment(Qt::AlignCenter);
        row->addWidget(text, 1);
        selectBox_ = box;
        place(box, false);
    } else {
        if (!std::holds_alternative<data_module::PaymentEqual>(state.paymentResult)) {
            changeRemain_ = new SettlementChangeRemainView(state.paymentResult);
            place(changeRemain_, false);
        }
        auto isCurrent = [&state](qint64 id) {
            return state.currentPayment && state.currentPayment->id == id;
        };
        auto onSelect = [this](const OpenStorePayment& m) {
            send(SettlementUpdateCurrentPayment{storeMethod(m)});
        };
        auto onClose = [this](const OpenStorePayment& m) { send(SettlementDeletePayment{storeMethod(m)}); };
        auto onAmount = [this](const std::pair<OpenStorePayment, QString>& change) {
            send(SettlementPayment{storeMethod(change.first), change.second.toStdString()});
        };
        for (const auto& line : state.payments) {
            const auto& [method, amount] = line;
            if (method.paymentType == 1) {
                // only the first online line is shown
                if (onlineShown) continue;
                onlineShown = true;
                renderOnlineLine(state, line, isCurrent(method.id));
                place(terminalCell_ ? static_cast<QWidget*>(terminalCell_) : onlineCell_, true);
                continue;
            }
            PaymentEditAmountDeskCell::Params params{.payment = toCellPayment(method),
                                                     .amount = QString::fromStdString(amount),
                                                     .isSelected = isCurrent(method.id),
                                                     .onSelect = onSelect,
                                                     .onClose = onClose,
                                                     .onAmountChanged = onAmount};
            PaymentEditAmountDeskCell* cell = nullptr;
            if (auto found = amountCells_.find(method.id); found != amountCells_.end()) {
                cell = found->second;
                amountCells_.erase(found);
                cell->update(std::move(params));
            } else {
                cell = new PaymentEditAmountDeskCell(std::move(params));
            }
            keptCells[method.id] = cell;
            place(cell, true);
        }
    }
    for (auto& [id, cell] : amountCells_) {
        cell->hide();
        cell->deleteLater();
    }
    amountCells_ = std::move(keptCells);
    if (!onlineShown) {
        for (QWidget* gone : {static_cast<QWidget*>(terminalCell_), static_cast<QWidget*>(onlineCell_)}) {
            if (!gone) continue;
            gone->hide();
            gone->deleteLater();
        }
        terminalCell_ = nullptr;
        onlineCell_ = nullptr;
        onlineMethod_.reset();
    }
    lineColumn_->addStretch(1);
}

void SettlementDeskLayout::renderOnlineLine(const SettlementPayState& state,
                                            const SettlementPayState::PaymentLine& line, bool current) {
    const auto& [method, amount] = line;
    const OpenStorePayment cellMethod = toCellPayment(method);
    auto onSelect = [this](const OpenStorePayment& m) {
        send(SettlementUpdateCurrentPayment{storeMethod(m)});
    };
    auto onClose = [this](const OpenStorePayment& m) { send(SettlementDeletePayment{storeMethod(m)}); };
    auto onAmount = [this](const std::pair<OpenStorePayment, QString>& change) {
        send(SettlementPayment{storeMethod(change.first), change.second.toStdString()});
    };
    auto drop = [](QWidget*& widget) {
        if (!widget) return;
        widget->hide();
        widget->deleteLater();
        widget = nullptr;
    };
    if (cellMethod.isPesapalTerminal()) {
        QWidget* online = onlineCell_;
        drop(online);
        onlineCell_ = nullptr;
        onlineMethod_.reset();
        PesapalTerminalAmountCell::Params params{.payment = cellMethod,
                                                 .amount = QString::fromStdString(amount),
                                                 .current = current,
                                                 .onSelect = onSelect,
                                                 .onClose = onClose,
                                                 .onAmountChanged = onAmount};
        if (terminalCell_ && terminalId_ == cellMethod.id) {
            terminalCell_->update(std::move(params));
        } else {
            QWidget* old = terminalCell_;
            drop(old);
            terminalCell_ = new PesapalTerminalAmountCell(std::move(params));
            terminalId_ = cellMethod.id;
        }
        return;
    }
    QWidget* terminal = terminalCell_;
    drop(terminal);
    terminalCell_ = nullptr;
    CountrySelectorPage selector = options_.countrySelectorPage;
    if (!selector)
        selector = [](std::function<void(const service_module::OpenCountry&)> onSelected) -> QWidget* {
            const auto ui = core_module::DI::tryGet<service_module::UserUIService>();
            if (!ui) return new QWidget;
            // the cell closes its popup when it hears the country; the settlement under it stays
            return ui->countrySelectorPopupPage(
                [onSelected](service_module::OpenCountry country) { onSelected(country); }, [] {});
        };
    PaymentEditOnlineAmountDeskCell::Params params{
        .payment = cellMethod,
        .amount = QString::fromStdString(amount),
        .isSelected = current,
        .onSelect = onSelect,
        .onClose = onClose,
        .onAmountChanged = onAmount,
        .numberController = onlineNumber_,
        .country = state.country,
        .onCountryChanged =
            [this](const service_module::OpenCountry& country) { send(SettlementChangePayCountry{country}); },
        .countrySelectorPage = std::move(selector)};
    // the cell is kept by its method, so the number and the popup survive new states
    if (onlineCell_ && onlineMethod_ == cellMethod) {
        onlineCell_->update(std::move(params));
    } else {
        QWidget* old = onlineCell_;
        drop(old);
        onlineCell_ = new PaymentEditOnlineAmountDeskCell(std::move(params));
        onlineMethod_ = cellMethod;
    }
}

void SettlementDeskLayout::renderMethods(const SettlementPayState& state) {
    const auto selectedId = settlementDeskFirstOnlineId(state);
    auto onTap = [this](const OpenStorePayment& tapped) {
        if (auto method = findStoreMethod(shown_.supportPayments, tapped.id))
            send(SettlementSelectPayment{*method});
    };
    if (methodCells_.size() != state.supportPayments.size()) {
        for (PaymentCell* cell : methodCells_) {
            cell->hide();
            cell->deleteLater();
        }
        methodCells_.clear();
        for (std::size_t i = 0; i < state.supportPayments.size(); ++i) {
            auto* cell = new PaymentCell({.payment = toCellPayment(state.supportPayments[i]),
                                          .selectedId = selectedId,
                                          .connectedNetwork = state.connectedNetwork,
                                          .onTap = onTap});
            methodColumn_->insertWidget(static_cast<int>(i), cell);
            methodCells_.push_back(cell);
        }
        return;
    }
    for (std::size_t i = 0; i < methodCells_.size(); ++i)
        methodCells_[i]->update({.payment = toCellPayment(state.supportPayments[i]),
                                 .selectedId = selectedId,
                                 .connectedNetwork = state.connectedNetwork,
                                 .onTap = onTap});
}

void SettlementDeskLayout::renderPad(const SettlementPayState& state) {
    const bool enabled =
        !state.payments.empty() &&
        retailPaymentValidation(state.paymentMode, state.paymentResult) == RetailPaymentValidation::valid;
    if (pad_ && enabled == confirmEnabled_) return;
    confirmEnabled_ = enabled;
    if (pad_) {
        pad_->hide();
        pad_->deleteLater();
    }
    pad_ = new core_module::NumberKeyPad(
        {.onInput = [this](const QString& key) { pressPadKey(key); },
         .onQuickAmount = [this](const QString& amount) { pressQuickAmount(amount); },
         .onDelete = [this] { pressPadDelete(); },
         .onBack = [this] { tapBack(); },
         .onConfirm = [this] { confirm(); },
         .showQuickAmounts = true,
         .showActions = true,
         .confirmEnabled = enabled});
    padSlot_->addWidget(pad_);
}

void SettlementDeskLayout::followPanel(const SettlementPayState& state) {
    if (state.payments.empty()) {
        if (keyboardCtrl_->isExpanded()) keyboardCtrl_->collapse();
    } else if (!keyboardCtrl_->isExpanded()) {
        keyboardCtrl_->expand();
    }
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

QCoro::Task<> SettlementDeskLayout::askVoidThenLeave() {
    QPointer<SettlementDeskLayout> self(this);
    const auto s = core_module::S::current();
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
    if (options_.pop) {
        options_.pop();
        return;
    }
    if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) navigator->pop();
}

bool SettlementDeskLayout::numberHasFocus() const {
    return onlineCell_ && onlineCell_->numberField()->hasFocus();
}

void SettlementDeskLayout::pressPadKey(const QString& key) {
    if (!numberHasFocus()) {
        send(SettlementNumberPadEvent{key.toStdString(), false, false});
        return;
    }
    if (const auto next = customerNumberAfterKey(onlineNumber_->text(), key)) {
        onlineNumber_->setText(*next);
        onlineCell_->numberField()->setCursorPosition(static_cast<int>(next->size()));
    }
}

void SettlementDeskLayout::pressPadDelete() {
    if (!numberHasFocus()) {
        send(SettlementNumberPadEvent{"", false, true});
        return;
    }
    if (const auto next = customerNumberAfterKey(onlineNumber_->text(), QString())) {
        onlineNumber_->setText(*next);
        onlineCell_->numberField()->setCursorPosition(static_cast<int>(next->size()));
    }
}

void SettlementDeskLayout::pressQuickAmount(const QString& amount) {
    send(SettlementNumberPadEvent{amount.toStdString(), true, false});
}

void SettlementDeskLayout::confirm() {
    for (const auto& [method, amount] : bloc_.aggregate().payments()) {
        if (method.paymentType != 1) continue;
        const bool terminal = toCellPayment(method).isPesapalTerminal();
        std::optional<QString> code;
        if (!terminal && bloc_.chosenCountry()) code = bloc_.chosenCountry()->mobileCode;
        send(SettlementPayment{withCustomerNumber(method, terminal ? QString() : onlineNumber_->text(), code),
                               amount});
        break;
    }
    send(SettlementPayCheckout{});
}

QCoro::Task<> SettlementDeskLayout::openExemption() {
    QPointer<SettlementDeskLayout> self(this);
    const auto event = co_await askSettlementExemption(&bloc_, options_);
    if (self && event) self->send(*event);
}

QCoro::Task<> SettlementDeskLayout::openOrderDiscount() {
    QPointer<SettlementDeskLayout> self(this);
    const auto event = co_await askSettlementOrderDiscount(&bloc_, options_);
    if (self && event) self->send(*event);
}

QCoro::Task<> SettlementDeskLayout::openPoints() {
    QPointer<SettlementDeskLayout> self(this);
    const auto event =
        co_await askSettlementPoints(&bloc_, shown_.actualAmount, shown_.deductionPoints, options_);
    if (self && event) self->send(*event);
}

QCoro::Task<> SettlementDeskLayout::openCoupons() {
    if (!shown_.connectedNetwork) {
        toast(core_module::S::current().no_network_please_try_again_later());
        co_return;
    }
    QPointer<SettlementDeskLayout> self(this);
    auto opened = coupons_.open(shown_, [self](int64_t couponId) {
        if (self) self->send(SettlementCouponApply{couponId});
    });
    co_await std::move(opened);
}

void SettlementDeskLayout::send(SettlementPayEvent event) {
    if (options_.send) {
        options_.send(std::move(event));
        return;
    }
    if (!bloc_.isClosed()) bloc_.add(std::move(event));
}

void SettlementDeskLayout::toast(const QString& message) {
    if (options_.toast)
        options_.toast(message);
    else
        core_module::showToast(message);
}

// ---- views for checks ----

QList<QWidget*> SettlementDeskLayout::lineColumnWidgets() const {
    QList<QWidget*> widgets;
    for (int i = 0; i < lineColumn_->count(); ++i)
        if (QWidget* widget = lineColumn_->itemAt(i)->widget()) widgets << widget;
    return widgets;
}

PaymentEditAmountDeskCell* SettlementDeskLayout::amountCell(qint64 methodId) const {
    const auto found = amountCells_.find(methodId);
    return found == amountCells_.end() ? nullptr : found->second;
}

service_module::OpenStorePayment SettlementDeskLayout::storeMethod(const OpenStorePayment& cellMethod) const {
    for (const auto& [method, amount] : shown_.payments)
        if (method.id == cellMethod.id) return method;
    if (auto method = findStoreMethod(shown_.supportPayments, cellMethod.id)) return *method;
    service_module::OpenStorePayment fallback;
    fallback.id = cellMethod.id;
    fallback.name = cellMethod.name;
    fallback.paymentType = cellMethod.paymentType;
    fallback.icon = cellMethod.icon;
    fallback.platformId = cellMethod.platformId;
    fallback.platformName = cellMethod.platformName;
    return fallback;
}

}  // namespace pos_module
