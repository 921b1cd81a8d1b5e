/*
 * Draws the stepper for one line and turns typing and button clicks into answers for its owner. A
 * text edit runs through typed and answerOf to onChanged, while the buttons compute their answer
 * from params_.value and ignore the raw text. After construction only update writes params_.value,
 * so the owner has to pass each accepted answer back, or the next click starts from the old
 * number. Both the constructor and update end in render, which derives colours and enabled states
 * from params_ alone.
 */
#include "pos_module/src/screen/refund/mto/prepared_quantity_input.h"

#include "core_module/src/ui/common/box_layouts.h"
#include "pos_module/src/ui/formatted_input_validator.h"

#include "core_module/src/design/r.h"
#include "core_module/src/helper/text_input_formatters.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace pos_module {

using core_module::QuantityElement;
using core_module::R;

namespace {

constexpr int kPreparedButtonSide = 44;

QFrame* preparedDivider() {
    auto* line = new QFrame;
    line->setFixedWidth(1);
    line->setStyleSheet(QStringLiteral("background: #D0D5DD;"));
    return line;
}

// The button has no parent here; adding it to the row layout in the constructor makes it a child
// of the stepper frame, which then deletes it.
QPushButton* preparedButton(const QString& sign, const QString& name) {
    auto* button = new QPushButton(sign);
    button->setObjectName(name);
    button->setFixedSize(kPreparedButtonSide, kPreparedButtonSide);
    button->setFlat(true);
    button->setAccessibleName(sign);
    return button;
}

// Up to nine digits, then an optional point with up to four more; no sign.
core_module::InputFormatter preparedQuantityShape() {
    // Returning oldValue undoes the whole edit. "12." and "." pass because they are steps on the
    // way to a number, while "1.23456" is turned down and the field stays at "1.2345".
    return [](const core_module::TextEditingValue& oldValue, const core_module::TextEditingValue& newValue) {
        static const QRegularExpression shape(QStringLiteral("^\\d{0,9}(\\.\\d{0,4})?$"));
        return shape.match(newValue.text).hasMatch() ? newValue : oldValue;
    };
}

}  // namespace

// Accepts more forms than a finished number: "1." and ".5" are answers, but "." has no digit and
// gives none, as does "-1". None means unanswered and is distinct from a typed "0", which is an
// answer of zero.
std::optional<QuantityElement> PreparedQuantityInput::answerOf(const QString& text) {
    const QString trimmed = text.trimmed();
    static const QRegularExpression number(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
    if (trimmed.isEmpty() || !number.match(trimmed).hasMatch()) return std::nullopt;
    return QuantityElement::from(trimmed);
}

PreparedQuantityInput::PreparedQuantityInput(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    const QString id = QString::number(params_.lineId);
    setObjectName(QStringLiteral("mto-prepared-control-") + id);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    stepper_ = new QFrame;
    stepper_->setObjectName(QStringLiteral("mto-prepared-stepper-") + id);
    auto* row = core_module::rowLayout(stepper_, {1, 1, 1, 1}, 0);
    minus_ = preparedButton(QStringLiteral("\u2212"), QStringLiteral("mto-prepared-decrement-") + id);
    plus_ = preparedButton(QStringLiteral("+"), QStringLiteral("mto-prepared-increment-") + id);
    field_ = new QLineEdit;
    field_->setObjectName(QStringLiteral("mto-prepared-input-") + id);
    field_->setAlignment(Qt::AlignCenter);
    field_->setFrame(false);
    field_->setPlaceholderText(QStringLiteral("\u2014"));
    field_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    new FormattedInputValidator(field_, {core_module::decimalInputFormatter(), preparedQuantityShape()});
    row->addWidget(minus_);
    row->addWidget(preparedDivider());
    row->addWidget(field_, 1);
    row->addWidget(preparedDivider());
    row->addWidget(plus_);
    outer->addWidget(stepper_);

    // The text is set before textChanged is connected, so showing the initial value does not
    // report it to the owner as a new answer.
    if (params_.value) field_->setText(params_.value->toString());
    field_->setAccessibleName(QStringLiteral("mto-prepared-input-") + id);
    connect(field_, &QLineEdit::textChanged, this, [this](const QString& text) { typed(text); });
    // Steps down by 1 and stops at zero: from 0.5 the result would be -0.5, so 0 is reported. With
    // no answer yet there is nothing to step down from, and the click is ignored.
    connect(minus_, &QPushButton::clicked, this, [this] {
        if (!params_.value || params_.value->value <= 0 || !params_.onChanged) return;
        const QuantityElement next = *params_.value - 1;
        params_.onChanged(next.value < 0 ? QuantityElement::from(0) : next);
    });
    // A blank answer counts as 0, so the first click reports 1 when max allows it. The last step
    // is cut to max: with 2.5 and a max of 3, the sum 3.5 is reported as 3.
    connect(plus_, &QPushButton::clicked, this, [this] {
        const QuantityElement current = params_.value.value_or(QuantityElement::from(0));
        if (!(current < params_.max) || !params_.onChanged) return;
        const QuantityElement next = current + 1;
        params_.onChanged(next > params_.max ? params_.max : next);
    });
    render();
}

// Skips the textChanged that update itself causes through setText; reporting it would send the
// owner's own value back as a new answer. A typed number above max is reported as it stands, since
// only the plus button caps.
void PreparedQuantityInput::typed(const QString& text) {
    if (setting_ || !params_.onChanged) return;
    params_.onChanged(answerOf(text));
}

void PreparedQuantityInput::update(std::optional<QuantityElement> value, QuantityElement max, bool hasError) {
    // Compared before params_.value is overwritten; after the assignment the two would be equal
    // and the field would not follow a new value.
    const bool changed = value != params_.value;
    params_.value = value;
    params_.max = max;
    params_.hasError = hasError;
    // a typed "1." or "1.0" stands for the value already: it is left as typed
    if (changed && answerOf(field_->text()) != value) {
        // setText emits textChanged before it returns, so the flag has to surround the call.
        setting_ = true;
        field_->setText(value ? value->toString() : QString());
        field_->setCursorPosition(static_cast<int>(field_->text().size()));
        setting_ = false;
    }
    render();
}

// Needs all child widgets and the stepper's object name in place, so the constructor calls it
// last. The frame rule selects by that name, which keeps the border off the buttons and the field
// inside.
void PreparedQuantityInput::render() {
    const QString theme = R::colorThemeExtension().colors->theme.name();
    const QString frame = params_.hasError ? QStringLiteral("#FF3B30") : QStringLiteral("#D0D5DD");
    stepper_->setStyleSheet(
        QStringLiteral("#%1 { border: 1px solid %2; border-radius: 8px; background: white; }")
            .arg(stepper_->objectName(), frame));
    field_->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: transparent; }")
                              .arg(params_.hasError ? QStringLiteral("#FF3B30") : QStringLiteral("#101828")));
    // Two separate conditions: the colours depend on whether there is an answer, the enabled state
    // also on its being above zero. At 0 the button is therefore disabled but keeps the theme
    // colour.
    const bool minusActive = params_.value.has_value();
    minus_->setEnabled(minusActive && params_.value->value > 0);
    minus_->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; }")
                              .arg(minusActive ? theme : QStringLiteral("#98A2B3"),
                                   minusActive ? QStringLiteral("white") : QStringLiteral("#F2F4F7")));
    const QuantityElement current = params_.value.value_or(QuantityElement::from(0));
    plus_->setEnabled(current < params_.max);
    plus_->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: white; border: none; }").arg(theme));
}

}  // namespace pos_module
