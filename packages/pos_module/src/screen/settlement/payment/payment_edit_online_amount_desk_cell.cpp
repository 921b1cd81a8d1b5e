/*
 * Shows an online payment in two rows, the amount above and the customer's country and number
 * below. The amount goes through PaymentAmountField, whose callbacks point into params_. The
 * number is mirrored both ways between the line edit and the owner's text controller, with a
 * comparison on each side to end the echo. A picked country isn't stored here: it goes to the
 * owner, and the flag and dialling code change when the owner sends it back through update().
 */
#include "pos_module/src/screen/settlement/payment/payment_edit_online_amount_desk_cell.h"

#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/input/text_editing_controller.h"
#include "pos_module/src/screen/settlement/payment/country_flag_box.h"
#include "pos_module/src/screen/settlement/payment/payment_amount_field.h"
#include "pos_module/src/screen/settlement/payment/payment_cell.h"
#include "pos_module/src/screen/settlement/payment/payment_line.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/cell/rounded_fill.h"

#include "core_base/src/helper/string_ext.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace pos_module {

using core_module::R;
using core_module::TextView;

namespace {

// One host is shared by the cells of the process. The function-local static is created on first
// use, so it doesn't depend on the initialisation order of other globals.
QString& flagHostSetting() {
    static QString host;
    return host;
}

constexpr int kFlagSide = 18;

}  // namespace

void PaymentEditOnlineAmountDeskCell::setFlagHost(const QString& host) {
    flagHostSetting() = host;
}

QString PaymentEditOnlineAmountDeskCell::flagHost() {
    return flagHostSetting();
}

QString PaymentEditOnlineAmountDeskCell::flagUrl(const std::optional<service_module::OpenCountry>& country) {
    if (flagHost().isEmpty()) return {};
    // The code is lowered for the path: "KE" gives the host followed by
    // "/common/flags/1x1/ke.svg".
    const QString code = country ? country->countryCode.toLower() : QString();
    return flagHost() + core_module::StringExt::format(QStringLiteral("/common/flags/1x1/%s.svg"), code);
}

PaymentEditOnlineAmountDeskCell::PaymentEditOnlineAmountDeskCell(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    auto* column = core_module::columnLayout(this, {12, 10, 8, 10}, 8);

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(paymentIcon(params_.payment.icon, 24));
    top->addWidget(new TextView(params_.payment.name, R::style().bodyMedium, this), 1);
    field_ = new PaymentAmountField(paymentLineAmountField(&params_), this);
    top->addWidget(field_);
    top->addWidget(paymentLineCloseButton(&params_, this));
    column->addLayout(top);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(8);
    auto* chipBody = new QWidget;
    chipBody->setObjectName(QStringLiteral("countryChip"));
    chipBody->setAttribute(Qt::WA_StyledBackground);
    // The selector names the chip itself, so the border and background don't spread to the flag,
    // the code and the arrow inside it.
    chipBody->setStyleSheet(
        QStringLiteral("#countryChip { background: white; border: 1px solid #D0D5DD; border-radius: 4px; }"));
    auto* chipRow = core_module::rowLayout(chipBody, {8, 4, 6, 4}, 4);
    flagBox_ = new CountryFlagBox(kFlagSide, chipBody);
    chipRow->addWidget(flagBox_);
    code_ = new TextView(QString(), R::style().bodySmall, chipBody);
    code_->setObjectName(QStringLiteral("mobileCode"));
    chipRow->addWidget(code_);
    chipRow->addWidget(
        new CellIcon(QStringLiteral("images/arrow_down.svg"), {14, 14}, std::nullopt, chipBody));
    chip_ = new core_module::CustomPopup(
        chipBody,
        {.contentBuilder = [this](core_module::CustomPopup::Close closePopup) -> QWidget* {
             // The page is read from params_ when the builder runs, so one supplied by a later
             // update() is used. The builder has to return a widget, hence the empty one when
             // there is no page.
             if (!params_.countrySelectorPage) return new QWidget;
             return params_.countrySelectorPage(
                 [this, closePopup](const service_module::OpenCountry& country) {
                     // The returned task is dropped on purpose: a QCoro task starts at once and
                     // runs on without being awaited.
                     chooseCountry(closePopup, country);
                 });
         },
         .contentWidth = 320},
        this);
    chip_->setAccessibleName(pos_module::PosTexts::current().country());
    bottom->addWidget(chip_);

    number_ = customerNumberField(params_.payment.name, this);
    number_->setInputMethodHints(Qt::ImhDigitsOnly);
    bottom->addWidget(number_, 1);
    column->addLayout(bottom);

    // Both calls need the widgets made above: the number field for the first, the code label and
    // flag box for the second.
    bindNumberController();
    renderCountry();
}

void PaymentEditOnlineAmountDeskCell::bindNumberController() {
    // The link to the previous controller goes first, so a replaced controller can no longer write
    // into the field. On the first call the connection is empty and this does nothing.
    disconnect(numberLink_);
    auto* controller = params_.numberController;
    if (!controller) return;
    // When a controller is bound its text wins over what the field shows. Without a controller the
    // return above leaves the field's text as it is.
    if (number_->text() != controller->text()) number_->setText(controller->text());
    numberLink_ =
        connect(controller, &core_module::TextEditingController::changed, number_, [this, controller] {
            // Typing "07" sets the controller to "07", its change comes back here, the texts are
            // equal and the round ends. Skipping the equal case also matters for the caret, which
            // setText() would move to the end.
            if (number_->text() != controller->text()) number_->setText(controller->text());
        });
    // This removes every receiver of the field's textChanged, not just the link made below, so
    // binding again leaves a single forward link. A listener added elsewhere through numberField()
    // would be dropped too.
    disconnect(number_, &QLineEdit::textChanged, nullptr, nullptr);
    connect(number_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (params_.numberController && params_.numberController->text() != text)
            params_.numberController->setText(text);
    });
}

// Both arguments are taken by value because the coroutine outlives the call that started it, and
// references could dangle once it is suspended.
QCoro::Task<> PaymentEditOnlineAmountDeskCell::chooseCountry(std::function<QCoro::Task<>()> close,
                                                             service_module::OpenCountry country) {
    QPointer<PaymentEditOnlineAmountDeskCell> self(this);
    // the popup is closed before the owner hears of the country
    co_await close();
    // The cell may be destroyed while the popup closes, so the guarded pointer is checked before
    // params_ is touched. The callback is read after the wait and is therefore the latest one.
    if (self && self->params_.onCountryChanged) self->params_.onCountryChanged(country);
}

void PaymentEditOnlineAmountDeskCell::update(Params params) {
    // The controllers must be compared before the move overwrites the old pointer. Binding again
    // only on a change keeps the existing links through ordinary updates.
    const bool newController = params.numberController != params_.numberController;
    params_ = std::move(params);
    field_->update(paymentLineAmountField(&params_));
    if (newController) bindNumberController();
    renderCountry();
}

void PaymentEditOnlineAmountDeskCell::renderCountry() {
    // code_ is declared as a plain QWidget, and the cast holds because the constructor creates it
    // as a TextView. No country clears the code.
    static_cast<TextView*>(code_)->setText(params_.country ? params_.country->mobileCode : QString());
    flagBox_->follow(params_.country);
}

QLineEdit* PaymentEditOnlineAmountDeskCell::textController() const {
    return field_->textController();
}

QWidget* PaymentEditOnlineAmountDeskCell::flag() const {
    return flagBox_->picture();
}

QString PaymentEditOnlineAmountDeskCell::mobileCodeText() const {
    return static_cast<TextView*>(code_)->text();
}

void PaymentEditOnlineAmountDeskCell::paintEvent(QPaintEvent*) {
    paintRoundedFill(*this, R::color().backgroundGray, 8);
}

}  // namespace pos_module
