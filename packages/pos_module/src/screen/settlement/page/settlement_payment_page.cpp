#include "pos_module/src/screen/settlement/page/settlement_payment_page.h"

#include "core_module/src/router/args_route_declaration.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "data_module/src/entity/store_payment_kind.h"
#include "pos_module/src/screen/settlement/checkout_service.h"
#include "pos_module/src/screen/settlement/desk/settlement_desk_support.h"
#include "pos_module/src/screen/settlement/payment/country_flag_box.h"
#include "pos_module/src/screen/settlement/sections/settlement_change_remain_view.h"
#include "pos_module/src/screen/settlement/settlement_pay_bloc.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/drop_later.h"
#include "pos_module/src/ui/payment_amount_page_parts.h"
#include "pos_module/src/ui/pop_or_navigate.h"

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/decimal.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "data_module/src/helper/amount_compare.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "service_module/src/user/user_open_service.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace pos_module {

using core_module::R;
using core_module::TextView;

namespace {

constexpr int kSettlementPaymentFlagSide = 16;

QWidget* settlementPaymentCard(QColor fill) {
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("settlementPaymentCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#settlementPaymentCard { background: %1; border-radius: 8px; }")
                            .arg(fill.name(QColor::HexArgb)));
    return card;
}

// A label on the left, a bold amount on the right.
QWidget* settlementPaymentTotalRow(const QString& label, const QString& amount) {
    auto* card = settlementPaymentCard(Qt::white);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 12, 16, 12);
    row->addWidget(new TextView(label, R::style().bodyMedium), 1);
    row->addWidget(new TextView(amount, R::style().bodyMedium.bold()));
    return card;
}

std::string settlementPaymentRound(const std::string& text, int digits) {
    return core_module::roundDecimalText(text, digits);
}

}  // namespace

QString SettlementPaymentRouteArgs::toString() const {
    return core_module::routeArgsText(
        kClassName, {{"key", core_module::routeArgsValue(key)},
                     {"param", QStringLiteral("Instance of 'SettlementPaymentParam'")},
                     {"onConfirm", QStringLiteral("Closure: (OpenStorePayment, String) => void")}});
}

core_module::PageRouteInfo settlementPaymentRoute(SettlementPaymentRouteArgs args) {
    return core_module::argsRoute(kSettlementPaymentRouteName, std::move(args));
}

core_module::RouteDeclaration settlementPaymentRouteDeclaration() {
    return core_module::argsRouteDeclaration<SettlementPaymentRouteArgs>(
        kSettlementPaymentRouteName, [](const SettlementPaymentRouteArgs& args) -> QWidget* {
            return new SettlementPaymentPage(args.param, args.onConfirm);
        });
}

data_module::PaymentResult settlementPaymentResult(const std::string& otherLines, const QString& amountText,
                                                   const std::string& total, int decimalDigits) {
    const std::string amount = amountText.toStdString();
    const std::string paid = settlementPaymentRound(
        core_module::CalculatorCore(otherLines, decimalDigits).add(amount).exactText(), decimalDigits);
    const int order = data_module::compareAmounts(paid, total);
    if (order == 0) return data_module::PaymentEqual{"0"};
    if (order < 0)
        return data_module::PaymentRemaining{settlementPaymentRound(
            core_module::CalculatorCore(total, decimalDigits).subtract(paid).exactText(), decimalDigits)};
    return data_module::PaymentChange{settlementPaymentRound(
        core_module::CalculatorCore(paid, decimalDigits).subtract(total).exactText(), decimalDigits)};
}

std::string settlementPaymentAmountText(const QString& amountText) {
    return core_module::CalculatorCore(amountText.trimmed().toStdString()).exactText();
}

SettlementPaymentPage::SettlementPaymentPage(SettlementPaymentParam param,
                                             SettlementPaymentRouteArgs::OnConfirm onConfirm, Options options,
                                             QWidget* parent)
    : QWidget(parent),
      param_(std::move(param)),
      onConfirm_(std::move(onConfirm)),
      options_(std::move(options)),
      digits_(config_module::Config::symbol().decimalDigits) {
    setObjectName(QStringLiteral("SettlementPaymentPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#SettlementPaymentPage { background: #F5F5F5; }"));
    if (PaymentEditOnlineAmountDeskCell::flagHost().isEmpty())
        PaymentEditOnlineAmountDeskCell::setFlagHost(staticContentHost());

    // the other lines' sum and the total, then the field starts at what is left to pay
    for (const auto& [method, amount] : param_.payments) {
        if (method.id == param_.payment.id) continue;
        otherLines_ = settlementPaymentRound(
            core_module::CalculatorCore(otherLines_, digits_).add(amount).exactText(), digits_);
    }
    total_ = settlementPaymentRound(param_.amount, digits_);
    const auto start = settlementPaymentResult(otherLines_, QStringLiteral("0"), total_, digits_);
    const QString startAmount = std::holds_alternative<data_module::PaymentRemaining>(start)
                                    ? QString::fromStdString(data_module::paymentResultAmount(start))
                                    : QStringLiteral("0");

    const auto s = pos_module::PosTexts::current();
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {16, 16, 16, 16}, 0);
    column->addWidget(buildAmountCard());
    changeSlot_ = new QVBoxLayout;
    changeSlot_->setContentsMargins(0, 12, 0, 0);
    column->addLayout(changeSlot_);
    column->addSpacing(8);
    column->addWidget(
        settlementPaymentTotalRow(s.total_amount(), core_module::formatCurrency(param_.amount)));
    if (isOnline() && !isTerminal()) {
        column->addSpacing(8);
        column->addWidget(buildOnlineCard());
    }
    column->addStretch(1);
    paymentAmountPageFrame(this, content, QStringLiteral("settlementPaymentBar"), [this] { confirm(); });

    amount_->setText(startAmount);
    connect(amount_, &QLineEdit::textChanged, this, [this] { priceChanged(); });
    connect(amount_, &QLineEdit::cursorPositionChanged, this, [this] { priceChanged(); });
    priceChanged();

    if (param_.bloc) {
        renderCountry();
        QPointer<SettlementPaymentPage> self(this);
        states_ = param_.bloc->stream().listen([self](const SettlementPayState&) {
            if (self) self->renderCountry();
        });
    }
}

SettlementPaymentPage::~SettlementPaymentPage() {
    states_.cancel();
}

bool SettlementPaymentPage::isOnline() const {
    return data_module::isOnlinePayment(param_.payment);
}

bool SettlementPaymentPage::isTerminal() const {
    return data_module::isPesapalTerminal(param_.payment);
}

QWidget* SettlementPaymentPage::buildAmountCard() {
    auto* card = settlementPaymentCard(Qt::white);
    auto* column = core_module::columnLayout(card, {16, 16, 16, 16}, 4);
    amount_ = addPaymentAmountEntry(column, param_.payment.name, QStringLiteral("settlementPaymentAmount"),
                                    digits_);
    return card;
}

QWidget* SettlementPaymentPage::buildOnlineCard() {
    auto* card = settlementPaymentCard(Qt::white);
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(16, 12, 16, 12);
    countryRow_ = new QWidget;
    countryRow_->setObjectName(QStringLiteral("settlementCountryRow"));
    auto* row = core_module::rowLayout(countryRow_, {}, 8);

    auto* boxBody = new QWidget;
    boxBody->setObjectName(QStringLiteral("settlementCountryBox"));
    boxBody->setAttribute(Qt::WA_StyledBackground);
    boxBody->setStyleSheet(QStringLiteral(
        "#settlementCountryBox { background: white; border: 1px solid #D0D5DD; border-radius: 4px; }"));
    auto* boxRow = core_module::rowLayout(boxBody, {8, 6, 6, 6}, 4);
    flagBox_ = new CountryFlagBox(kSettlementPaymentFlagSide, boxBody);
    boxRow->addWidget(flagBox_);
    code_ = new TextView(QString(), R::style().bodyMedium.withColor(R::color().grey200), boxBody);
    code_->setObjectName(QStringLiteral("mobileCode"));
    code_->setAlignment(Qt::AlignCenter);
    code_->setMinimumWidth(40);
    boxRow->addWidget(code_);
    boxRow->addWidget(
        new CellIcon(QStringLiteral("images/arrow_down.svg"), {18, 18}, R::color().grey200, boxBody));

    QPointer<SettlementPaymentPage> self(this);
    countryBox_ = new core_module::CustomPopup(
        boxBody, {.contentBuilder = [self](core_module::CustomPopup::Close closePopup) -> QWidget* {
            auto* box = new QWidget;
            box->setFixedSize(400, 200);
            auto* layout = new QVBoxLayout(box);
            layout->setContentsMargins(0, 0, 0, 0);
            if (!self) return box;
            auto onSelected = [self, closePopup](const service_module::OpenCountry& country) {
                // the popup goes first; the payment page stays for the amount and the number
                auto closing = closePopup();
                (void)closing;
                if (self && self->param_.bloc && !self->param_.bloc->isClosed())
                    self->param_.bloc->add(SettlementChangePayCountry{country});
            };
            CountrySelectorPage selector = self->options_.countrySelectorPage;
            QWidget* page = nullptr;
            if (selector) {
                page = selector(onSelected);
            } else if (const auto ui = core_module::DI::tryGet<service_module::UserUIService>()) {
                page = ui->countrySelectorPopupPage(
                    [onSelected](service_module::OpenCountry country) { onSelected(country); }, [] {});
            }
            if (page) layout->addWidget(page);
            return box;
        }},
        countryRow_);
    countryBox_->setAccessibleName(pos_module::PosTexts::current().country());
    row->addWidget(countryBox_);

    number_ = customerNumberField(param_.payment.name, countryRow_);
    number_->setStyleSheet(QStringLiteral("QLineEdit { background: white; }"));
    row->addWidget(number_, 1);
    cardColumn->addWidget(countryRow_);
    countryRow_->installEventFilter(this);
    return card;
}

bool SettlementPaymentPage::eventFilter(QObject* watched, QEvent* event) {
    // the popup opens as wide as the row, measured once it is laid out
    if (watched == countryRow_ && event->type() == QEvent::Resize) {
        const int width = countryRow_->width();
        if (popupWidth_ != width) {
            popupWidth_ = width;
            countryBox_->setContentWidth(width);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SettlementPaymentPage::priceChanged() {
    result_ = settlementPaymentResult(otherLines_, amount_->text(), total_, digits_);
    dropLater(changeRemain_);
    if (std::holds_alternative<data_module::PaymentEqual>(result_)) return;
    // more than due through methods that give no change: the refusal Confirm would meet, not a change
    const bool givesChange =
        std::ranges::any_of(param_.payments,
                            [](const auto& line) { return data_module::isCashPayment(line.first); }) ||
        data_module::isCashPayment(param_.payment);
    changeRemain_ = new SettlementChangeRemainView(
        result_, givesChange ? std::nullopt : std::optional<QString>(checkoutChangeRefusalText(total_)));
    changeSlot_->addWidget(changeRemain_);
}

void SettlementPaymentPage::renderCountry() {
    if (!code_ || !param_.bloc) return;
    const auto& country = param_.bloc->state().country;
    code_->setText(country ? country->mobileCode : QString());
    flagBox_->follow(country);
}

QWidget* SettlementPaymentPage::flag() const {
    return flagBox_ ? flagBox_->picture() : nullptr;
}

QString SettlementPaymentPage::mobileCodeText() const {
    return code_ ? code_->text() : QString();
}

void SettlementPaymentPage::confirm() {
    const bool terminal = isTerminal();
    const QString number = number_ ? number_->text() : QString();
    if (isOnline() && !terminal && number.isEmpty()) {
        core_module::showToast(core_module::StringExt::format(
            pos_module::PosTexts::current().please_enter_the_customer_number(), param_.payment.name));
        return;
    }
    std::optional<QString> code;
    if (!terminal && param_.bloc && param_.bloc->chosenCountry())
        code = param_.bloc->chosenCountry()->mobileCode;
    auto payment = withCustomerNumber(param_.payment, terminal ? QString() : number, code);
    const std::string amount = settlementPaymentAmountText(amount_->text());
    if (onConfirm_) onConfirm_(std::move(payment), amount);
    popOrNavigate(options_.pop);
}

}  // namespace pos_module
