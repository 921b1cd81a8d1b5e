#include "pos_module/src/screen/refund/pay/refund_payment_desk_layout.h"

#include "pos_module/src/screen/cell/cell_icon.h"
#include "pos_module/src/screen/refund/pay/refund_pay_bloc.h"
#include "pos_module/src/screen/refund/view/default_payment_view.h"
#include "pos_module/src/screen/refund/view/refund_points_card.h"
#include "pos_module/src/screen/settlement/desk/settlement_desk_support.h"
#include "pos_module/src/screen/settlement/payment/payment_cell.h"
#include "pos_module/src/screen/settlement/payment/payment_edit_amount_desk_cell.h"
#include "pos_module/src/ui/custom_expansion_tile.h"
#include "pos_module/src/ui/expansion_controller.h"
#include "pos_module/src/ui/painted_box.h"
#include "pos_module/src/ui/shake_scale_text.h"
#include "pos_module/src/ui/text_editing_controller.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/number_key_pad.h"
#include "service_module/src/user/user_open_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace pos_module {

using core_module::R;
using core_module::TextView;

namespace {

constexpr int kRefundDeskPadHeaderHeight = 46;
constexpr int kRefundDeskNoticeHeight = 47;

QWidget* refundDeskActualRow(const std::string& amount) {
    const auto& theme = *R::colorThemeExtension().colors;
    auto* box = new PaintedBox(theme.theme8, std::nullopt, 8);
    box->setObjectName(QStringLiteral("actualRefundAmountRow"));
    box->setFixedHeight(kRefundDeskNoticeHeight);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 0, 12, 0);
    const auto style = R::style().bodyMedium.bold().withColor(theme.theme);
    row->addWidget(new TextView(core_module::S::current().actual_refund_amount(), style), 1);
    auto* value = new TextView(core_module::formatCurrency(std::string_view(amount)), style);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(value);
    return box;
}

}  // namespace

RefundPaymentDeskLayout::RefundPaymentDeskLayout(RefundPayBloc& bloc, Options options, QWidget* parent)
    : QWidget(parent),
      bloc_(bloc),
      options_(std::move(options)),
      onlineNumber_(new TextEditingController(QString(), this)),
      keyboardCtrl_(new ExpansionController(this)) {
    setObjectName(QStringLiteral("RefundPaymentDeskLayout"));
    if (PaymentEditOnlineAmountDeskCell::flagHost().isEmpty())
        PaymentEditOnlineAmountDeskCell::setFlagHost(staticContentHost());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(8);
    row->addWidget(buildCard(), 1);
    row->addWidget(buildRightColumn());

    render(bloc_.state());
    QPointer<RefundPaymentDeskLayout> self(this);
    states_ = bloc_.stream().listen([self](const RefundPayState& state) {
        if (self) self->render(state);
    });
}

RefundPaymentDeskLayout::~RefundPaymentDeskLayout() {
    states_.cancel();
}

// ---- building ----

QWidget* RefundPaymentDeskLayout::buildCard() {
    auto* card = new PaintedBox(R::color().backgroundWhite, std::nullopt, 8, this);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    const auto s = core_module::S::current();

    auto* chipBody = new PaintedBox(R::color().backgroundGray, std::nullopt, 18);
    chipBody->setFixedHeight(36);
    auto* chipRow = new QHBoxLayout(chipBody);
    chipRow->setContentsMargins(12, 0, 14, 0);
    chipRow->setSpacing(4);
    chipRow->addWidget(
        new core_module::AssetImage(QStringLiteral("images/arrow_left.svg"), {18, 18}, R::color().text2));
    chipRow->addWidget(new TextView(s.back_t(), R::style().bodyMedium.withColor(R::color().text2)));
    auto* chip = new zu_devora_zar::SingleGestureDetector(card);
    chip->setChild(chipBody);
    chip->setOnTap([this] { tapBack(); });
    chip->setAccessibleName(s.back_t());
    backChip_ = chip;
    column->addWidget(chip, 0, Qt::AlignLeft);

    column->addWidget(new TextView(s.refund_amount(), R::style().bodyLarge.bold(), card), 0,
                      Qt::AlignHCenter);
    core_module::TextStyle amountStyle;
    amountStyle.fontSize = 64;
    amountStyle.fontWeight = 700;
    amountStyle.color = R::color().formTipYellow;
    amount_ =
        new ShakeScaleText({.text = core_module::formatCurrency(std::string_view(bloc_.state().refundAmount)),
                            .style = amountStyle,
                            .duration = std::chrono::milliseconds(1000)},
                           card);
    amount_->setObjectName(QStringLiteral("refundAmountHeadline"));
    column->addWidget(amount_, 0, Qt::AlignHCenter);

    auto* scroll = clearVerticalScroll(card);
    scroll->setMaximumWidth(kPaymentAreaMaxWidth);
    auto* lines = new QWidget;
    lines->setObjectName(QStringLiteral("refundPaymentArea"));
    area_ = new QVBoxLayout(lines);
    area_->setContentsMargins(0, 0, 0, 0);
    area_->setSpacing(10);
    area_->addStretch(1);
    scroll->setWidget(lines);
    lines->setAutoFillBackground(false);  // the card shows through
    auto* centred = new QHBoxLayout;
    centred->addStretch(0);
    centred->addWidget(scroll, 1);
    centred->addStretch(0);
    column->addLayout(centred, 1);
    return card;
}

QWidget* RefundPaymentDeskLayout::buildRightColumn() {
    auto* panel = new PaintedBox(R::color().backgroundWhite, R::color().moduleGray, 8, this);
    panel->setFixedWidth(kRightColumnWidth);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(8);
    auto* methodsScroll = clearVerticalScroll(panel);
    auto* methods = new QWidget;
    methodColumn_ = new QVBoxLayout(methods);
    methodColumn_->setContentsMargins(0, 0, 0, 0);
    methodColumn_->setSpacing(10);
    methodColumn_->addStretch(1);
    methodsScroll->setWidget(methods);
    methods->setAutoFillBackground(false);
    column->addWidget(methodsScroll, 1);
    column->addWidget(buildPadPanel());
    return panel;
}

QWidget* RefundPaymentDeskLayout::buildPadPanel() {
    auto* body = new QWidget;
    padSlot_ = new QVBoxLayout(body);
    padSlot_->setContentsMargins(0, 8, 0, 0);
    padSlot_->setSpacing(0);
    padPanel_ = new CustomExpansionTile(
        {.headerBuilder = [](const QVariantAnimation& animation, bool isExpanded) -> QWidget* {
             auto* bar = new PaintedBox(R::color().backgroundWhite, std::nullopt, 0);
             bar->setFixedHeight(kRefundDeskPadHeaderHeight);
             auto* row = new QHBoxLayout(bar);
             row->setContentsMargins(8, 0, 8, 0);
             row->setSpacing(6);
             row->addStretch(1);
             const auto s = core_module::S::current();
             const QString text = isExpanded ? s.collapse_t() : s.expand_t();
             row->addWidget(new TextView(text, R::style().bodyMedium.withColor(R::color().text2)));
             row->addWidget(new PanelArrow(animation, true, bar));
             row->addStretch(1);
             bar->setAccessibleName(text);
             return bar;
         },
         .children = {body},
         .duration = std::chrono::milliseconds(200),
         .controller = keyboardCtrl_},
        this);
    padPanel_->setObjectName(QStringLiteral("refundPadPanel"));
    return padPanel_;
}

// ---- rendering ----

void RefundPaymentDeskLayout::render(const RefundPayState& state) {
    shown_ = state;
    amount_->setText(core_module::formatCurrency(std::string_view(state.refundAmount)));
    renderArea(state);
    renderMethods(state);
    renderPad(state);
    followPanel(state);
}

void RefundPaymentDeskLayout::renderArea(const RefundPayState& state) {
    while (area_->count() > 0) delete area_->takeAt(0);
    for (QWidget* widget : transient_) {
        widget->hide();
        widget->deleteLater();
    }
    transient_.clear();
    notice_ = nullptr;
    pointsCard_ = nullptr;
    defaultPayments_ = nullptr;
    actualRow_ = nullptr;
    auto place = [this](QWidget* widget) {
        area_->addWidget(widget);
        widget->show();
        transient_ << widget;
    };
    const RefundPointsCard::Params points{.earnedPointsRefunded = state.earnedPointsRefunded,
                                          .redeemedPointsRefunded = state.redeemedPointsRefunded,
                                          .redeemedPointsAmount = state.redeemedPointsAmount};

    if (state.payments.empty()) {
        auto* box = new PaintedBox(R::color().chestnut100, std::nullopt, 4);
        box->setObjectName(QStringLiteral("selectPaymentMethod"));
        box->setFixedHeight(kRefundDeskNoticeHeight);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(8, 0, 8, 0);
        auto* text = new TextView(core_module::S::current().please_select_payment_method(),
                                  R::style().bodyMedium.withColor(R::color().red));
        text->setAlignment(Qt::AlignCenter);
        row->addWidget(text, 1);
        notice_ = box;
        place(box);
        if (RefundPointsCard::isShown(points)) place(pointsCard_ = new RefundPointsCard(points));
    } else {
        const auto& aggregate = bloc_.aggregate();
        const auto settlements = aggregate.originalSettlements();
        if (aggregate.isOriginalPayment() && !settlements.empty()) {
            const auto& form = bloc_.param().orderDetail.form;
            place(defaultPayments_ = new DefaultPaymentView(
                      {.entries = settlements, .changeAmount = form ? form->changeAmount : std::nullopt}));
        }
        if (RefundPointsCard::isShown(points)) place(pointsCard_ = new RefundPointsCard(points));
        place(actualRow_ = refundDeskActualRow(state.actualRefundAmount));
    }
    renderLines(state);
    area_->addStretch(1);
}

void RefundPaymentDeskLayout::renderLines(const RefundPayState& state) {
    auto isCurrent = [&state](qint64 id) { return state.currentPayment && state.currentPayment->id == id; };
    auto onSelect = [this](const OpenStorePayment& m) { send(RefundUpdateCurrentPayment{storeMethod(m)}); };
    auto onClose = [this](const OpenStorePayment& m) { send(RefundDeletePayment{storeMethod(m)}); };
    auto onAmount = [this](const std::pair<OpenStorePayment, QString>& change) {
        send(RefundPayment{storeMethod(change.first), change.second.toStdString()});
    };
    std::map<qint64, PaymentEditAmountDeskCell*> kept;
    const RefundPayState::PaymentLine* online = nullptr;
    for (const auto& line : state.payments) {
        const auto& [method, amount] = line;
        if (method.paymentType == RefundPayBloc::kOnlinePaymentType) {
            online = &line;
            continue;
        }
        PaymentEditAmountDeskCell::Params params{.payment = toCellPayment(method),
                                                 .amount = QString::fromStdString(amount),
                                                 .isSelected = isCurrent(method.id),
                                                 .onSelect = onSelect,
                                                 .onClose = onClose,
                                                 .onAmountChanged = onAmount};
        PaymentEditAmountDeskCell* cell = nullptr;
        // a cell is kept by its method, so the field the cashier types in stays
        if (auto found = amountCells_.find(method.id); found != amountCells_.end()) {
            cell = found->second;
            amountCells_.erase(found);
            cell->update(std::move(params));
        } else {
            cell = new PaymentEditAmountDeskCell(std::move(params));
            cell->setObjectName(QStringLiteral("refundAmountCell_%1").arg(method.id));
        }
        kept[method.id] = cell;
        area_->addWidget(cell);
        cell->show();
    }
    for (auto& [id, cell] : amountCells_) {
        cell->hide();
        cell->deleteLater();
    }
    amountCells_ = std::move(kept);
    if (online) {
        renderOnlineLine(state, *online);
        area_->addWidget(onlineCell_);
        onlineCell_->show();
    } else if (onlineCell_) {
        onlineCell_->hide();
        onlineCell_->deleteLater();
        onlineCell_ = nullptr;
        onlineMethod_.reset();
    }
}

void RefundPaymentDeskLayout::renderOnlineLine(const RefundPayState& state,
                                               const RefundPayState::PaymentLine& line) {
    const auto& [method, amount] = line;
    const OpenStorePayment cellMethod = toCellPayment(method);
    CountrySelectorPage selector = options_.countrySelectorPage;
    if (!selector)
        selector = [](std::function<void(const service_module::OpenCountry&)> onSelected) -> QWidget* {
            const auto ui = core_module::DI::tryGet<service_module::UserUIService>();
            if (!ui) return new QWidget;
            return ui->countrySelectorPopupPage(
                [onSelected](service_module::OpenCountry country) { onSelected(country); }, [] {});
        };
    PaymentEditOnlineAmountDeskCell::Params params{
        .payment = cellMethod,
        .amount = QString::fromStdString(amount),
        .isSelected = state.currentPayment && state.currentPayment->id == method.id,
        .onSelect = [this](const OpenStorePayment& m) { send(RefundUpdateCurrentPayment{storeMethod(m)}); },
        .onClose = [this](const OpenStorePayment& m) { send(RefundDeletePayment{storeMethod(m)}); },
        .onAmountChanged =
            [this](const std::pair<OpenStorePayment, QString>& change) {
                send(RefundPayment{storeMethod(change.first), change.second.toStdString()});
            },
        .numberController = onlineNumber_,
        .country = state.onlineCountry,
        .onCountryChanged =
            [this](const service_module::OpenCountry& country) { send(RefundChangePayCountry{country}); },
        .countrySelectorPage = std::move(selector)};
    if (onlineCell_ && onlineMethod_ == cellMethod) {
        onlineCell_->update(std::move(params));
        return;
    }
    if (onlineCell_) {
        onlineCell_->hide();
        onlineCell_->deleteLater();
    }
    onlineCell_ = new PaymentEditOnlineAmountDeskCell(std::move(params));
    onlineCell_->setObjectName(QStringLiteral("refundOnlineCell"));
    onlineMethod_ = cellMethod;
}

void RefundPaymentDeskLayout::renderMethods(const RefundPayState& state) {
    auto onTap = [this](const OpenStorePayment& tapped) {
        if (auto method = findStoreMethod(shown_.payMethods, tapped.id)) send(RefundSelectPayment{*method});
    };
    if (methodCells_.size() != state.payMethods.size()) {
        for (PaymentCell* cell : methodCells_) {
            cell->hide();
            cell->deleteLater();
        }
        methodCells_.clear();
        for (std::size_t i = 0; i < state.payMethods.size(); ++i) {
            auto* cell = new PaymentCell({.payment = toCellPayment(state.payMethods[i]),
                                          .connectedNetwork = state.isNetworkAvailable,
                                          .onTap = onTap});
            methodColumn_->insertWidget(static_cast<int>(i), cell);
            methodCells_.push_back(cell);
        }
        return;
    }
    for (std::size_t i = 0; i < methodCells_.size(); ++i)
        methodCells_[i]->update({.payment = toCellPayment(state.payMethods[i]),
                                 .connectedNetwork = state.isNetworkAvailable,
                                 .onTap = onTap});
}

void RefundPaymentDeskLayout::renderPad(const RefundPayState& state) {
    const bool enabled = !state.payments.empty() && !state.blocksCheckout();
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

void RefundPaymentDeskLayout::followPanel(const RefundPayState& state) {
    if (state.payments.empty()) {
        if (keyboardCtrl_->isExpanded()) keyboardCtrl_->collapse();
    } else if (!keyboardCtrl_->isExpanded()) {
        keyboardCtrl_->expand();
    }
}

// ---- actions ----

void RefundPaymentDeskLayout::tapBack() {
    if (options_.pop) {
        options_.pop();
        return;
    }
    if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) navigator->pop();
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
    if (options_.send) {
        options_.send(std::move(event));
        return;
    }
    if (!bloc_.isClosed()) bloc_.add(std::move(event));
}

// ---- views for checks ----

QList<QWidget*> RefundPaymentDeskLayout::paymentAreaWidgets() const {
    QList<QWidget*> widgets;
    for (int i = 0; i < area_->count(); ++i)
        if (QWidget* widget = area_->itemAt(i)->widget()) widgets << widget;
    return widgets;
}

PaymentEditAmountDeskCell* RefundPaymentDeskLayout::amountCell(qint64 methodId) const {
    const auto found = amountCells_.find(methodId);
    return found == amountCells_.end() ? nullptr : found->second;
}

service_module::OpenStorePayment RefundPaymentDeskLayout::storeMethod(
    const OpenStorePayment& cellMethod) const {
    for (const auto& [method, amount] : shown_.payments)
        if (method.id == cellMethod.id) return method;
    if (auto method = findStoreMethod(shown_.payMethods, cellMethod.id)) return *method;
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
