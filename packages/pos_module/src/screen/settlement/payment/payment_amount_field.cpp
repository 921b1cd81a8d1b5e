/*
 * Keeps an amount in step between a borderless line edit and the owner of the payment. A change of
 * the edit's text runs through its signals into amountDidChanged(), which notes text and caret and
 * then calls the owner, while the owner's own amounts come in through update(). The noted pair
 * tells a plain caret move from one that goes with a text change. Focus is watched with an event
 * filter, and the outline is painted by this wrapper around the edit.
 */
#include "pos_module/src/screen/settlement/payment/payment_amount_field.h"

#include "pos_module/src/ui/formatted_input_validator.h"

#include "config_module/src/config.h"
#include "core_module/src/design/app_theme.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/input/primary_text_field.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace pos_module {

std::vector<core_module::InputFormatter> paymentAmountFormatters() {
    // The decimals are read at the call, so a field keeps the rules of the currency that was
    // configured when it was built.
    const int decimals = config_module::Config::symbol().decimalDigits;
    if (decimals < 1)
        return {core_module::digitsOnlyInputFormatter(),
                core_module::AmountTextInputFormatter{.decimalDigits = 0}};
    return {core_module::decimalInputFormatter(),
            core_module::AmountTextInputFormatter{.decimalDigits = decimals}};
}

PaymentAmountField::PaymentAmountField(Params params, QWidget* parent)
    : QWidget(parent),
      params_(std::move(params)),
      field_(new core_module::PrimaryTextField(
          {.showBorder = false, .textAlign = Qt::AlignRight | Qt::AlignVCenter})),
      validator_(nullptr) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(1, 1, 1, 1);
    row->addWidget(field_);
    setMinimumSize(120, 36);
    const QString amount = pos_module::PosTexts::current().amount();
    field_->setAccessibleName(params_.method.isEmpty() ? amount : amount + QLatin1Char(' ') + params_.method);
    field_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);  // no on-screen keyboard is asked for
    validator_ = new FormattedInputValidator(field_, paymentAmountFormatters());
    // The first amount is set and noted before the signals are connected, so building the field
    // reports nothing to the owner.
    validator_->setTextUnfiltered(params_.amount);
    reportedText_ = field_->text();
    reportedCursor_ = field_->cursorPosition();
    field_->installEventFilter(this);
    connect(field_, &QLineEdit::textChanged, this, [this] { amountDidChanged(); });
    // Typing 5 after "12" notes "125" with caret 3 in the textChanged handler, so the caret signal
    // for 3 finds nothing new and the owner hears of the key once.
    connect(field_, &QLineEdit::cursorPositionChanged, this, [this](int, int now) {
        // a caret move alone (the text as last reported) is reported once more
        if (field_->text() != reportedText_ || now == reportedCursor_) return;
        amountDidChanged();
    });
}

QLineEdit* PaymentAmountField::textController() const {
    return field_;
}

void PaymentAmountField::amountDidChanged() {
    reportedText_ = field_->text();
    reportedCursor_ = field_->cursorPosition();
    if (params_.onChanged) params_.onChanged(reportedText_);
}

void PaymentAmountField::update(Params params) {
    // Both comparisons need the old params, so they come before the move. The amount is compared
    // with the owner's previous one, not with the text, so an update that repeats the amount
    // leaves the typed text alone.
    const bool newAmount = params.amount != params_.amount;
    const bool newLook = params.isSelected != params_.isSelected;
    params_ = std::move(params);
    if (newAmount && !field_->hasFocus()) validator_->setTextUnfiltered(params_.amount);
    // The class name is needed here because update(Params) hides QWidget's own update().
    if (newLook) QWidget::update();
}

QColor PaymentAmountField::outlineColor() const {
    return params_.isSelected ? core_module::colorsOf(*this)->theme : core_module::R::color().moduleGray;
}

bool PaymentAmountField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::FocusIn && params_.onFocus) params_.onFocus();
    return QWidget::eventFilter(watched, event);
}

void PaymentAmountField::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(outlineColor(), 1));
    p.setBrush(Qt::white);
    // The pen is 1 wide and centred on its path, so the half-pixel inset keeps the whole stroke
    // inside: a width of 120 is drawn from 0.5 to 119.5.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

}  // namespace pos_module
