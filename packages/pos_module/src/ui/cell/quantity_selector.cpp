/*
 * Joins a minus button, a number field and a plus button into one control around params_, the last
 * values given by the owner. The buttons compute from the text in the field, not from
 * params_.quantity, and report the result through onChanged without changing the text; the new
 * number appears when the owner calls update(). Leaving the field limits the typed number, writes
 * it back and reports it. render() follows each text change and each update(), and sets what is
 * enabled and in which colours.
 */
#include "pos_module/src/ui/cell/quantity_selector.h"

#include "pos_module/src/ui/cell/is_quantity_at_least.h"
#include "pos_module/src/ui/cell/quantity_step_button.h"
#include "pos_module/src/ui/formatted_input_validator.h"

#include "core_module/src/design/app_theme.h"
#include "core_module/src/ui/input/primary_text_field.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QEvent>
#include <QHBoxLayout>

namespace pos_module {

using core_module::QuantityElement;

namespace {

core_module::PrimaryTextField* makeQuantityField(bool enable) {
    auto* field = new core_module::PrimaryTextField({.showBorder = enable, .enable = enable});
    field->setAccessibleName(pos_module::PosTexts::current().quantity());
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return field;
}

}  // namespace

QuantitySelector::QuantitySelector(Params params, QWidget* parent)
    : QWidget(parent),
      params_(std::move(params)),
      field_(nullptr),
      validator_(nullptr),
      minus_(new QuantityStepButton(QuantityStepButton::Sign::minus, this)),
      plus_(new QuantityStepButton(QuantityStepButton::Sign::plus, this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    minus_->setAccessibleName(pos_module::PosTexts::current().decrease_qty());
    plus_->setAccessibleName(pos_module::PosTexts::current().increase_qty());
    row->addWidget(minus_);
    row->addStretch(1);  // the field's place, filled below
    row->addWidget(plus_);
    connect(plus_, &QAbstractButton::clicked, this, [this] { onPlus(); });
    connect(minus_, &QAbstractButton::clicked, this, [this] { onMinus(); });

    field_ = makeQuantityField(params_.enable);
    auto* layout = static_cast<QHBoxLayout*>(this->layout());
    // Takes out the stretch that held index 1 between the buttons; takeAt() hands over ownership,
    // so the item is deleted here.
    delete layout->takeAt(1);
    layout->insertWidget(1, field_, 1);
    validator_ = new FormattedInputValidator(
        field_,
        {core_module::decimalInputFormatter(), core_module::AmountTextInputFormatter{.decimalDigits = 4},
         [this](const core_module::TextEditingValue& o, const core_module::TextEditingValue& n) {
             return core_module::MaxNumLimitInputFormatter{params_.max.value_or(kDefaultTypingLimit)}
                 .formatEditUpdate(o, n);
         }});
    // The text is set before textChanged is connected, so the first render() is the one below,
    // when field and buttons all exist.
    validator_->setTextUnfiltered(params_.quantity.toString());
    field_->installEventFilter(this);
    connect(field_, &QLineEdit::textChanged, this, [this] { render(); });
    render();
}

void QuantitySelector::update(Params params) {
    // Both comparisons need the old params_ and must come before the move. The quantity is
    // compared with the last one given, not with the text: with 5 given and 7 typed, an update
    // that still says 5 leaves the 7 in place.
    const bool newQuantity = params.quantity.value != params_.quantity.value;
    const bool newEnable = params.enable != params_.enable;
    params_ = std::move(params);
    if (newEnable) {
        // the field's enabled look is fixed when it is made: a new one takes the old one's place
        auto* next = makeQuantityField(params_.enable);
        auto* layout = static_cast<QHBoxLayout*>(this->layout());
        layout->replaceWidget(field_, next);
        const QString text = field_->text();
        const auto formatters = validator_->formatters();
        // The filter goes first because hiding a field that has the focus sends it a FocusOut,
        // which would report the text from the middle of the swap.
        field_->removeEventFilter(this);
        // Deleted later, not at once: update() can be reached from the old field's own FocusOut,
        // through onChanged, while that event is still being handled.
        field_->deleteLater();
        field_->hide();
        field_ = next;
        validator_ = new FormattedInputValidator(field_, formatters);
        validator_->setTextUnfiltered(text);
        field_->installEventFilter(this);
        connect(field_, &QLineEdit::textChanged, this, [this] { render(); });
    }
    // Runs after a possible swap, so a new quantity wins over the text carried to the new field.
    if (newQuantity) validator_->setTextUnfiltered(params_.quantity.toString());
    render();
}

QuantityElement QuantitySelector::typed() const {
    return QuantityElement::from(field_->text());
}

void QuantitySelector::render() {
    const auto colors = core_module::colorsOf(*this);
    const QuantityStepButton::Look disabled{QColor::fromRgba(0xFFEBEEF5u), colors->dividerGray,
                                            colors->iconGray};
    plus_->setEnabled(params_.enable);
    plus_->setLook(params_.enable ? QuantityStepButton::Look{colors->theme, colors->theme, Qt::white}
                                  : disabled);
    // Follows the text as it is typed: with a min of 1, minus is off at 1 and comes on at 2.
    const bool canLower = params_.enable && typed() > params_.min;
    minus_->setEnabled(canLower);
    minus_->setLook(canLower ? QuantityStepButton::Look{Qt::white, colors->theme, colors->theme} : disabled);
    field_->setReadOnly(!params_.enable);
}

void QuantitySelector::onPlus() {
    if (!params_.enable) return;
    const QuantityElement next = typed() + QuantityElement{10000, false};
    if (params_.onChanged) params_.onChanged(next);
}

void QuantitySelector::onMinus() {
    if (!params_.enable || !(typed() > params_.min)) return;
    QuantityElement next = typed() - QuantityElement{10000, false};
    // A step never goes below min: a raw value of 15000 less 10000 is 5000, which a min of 10000
    // raises back to 10000.
    if (next <= params_.min) next = params_.min;
    if (params_.onChanged) params_.onChanged(next);
}

void QuantitySelector::focusNodeListener() {
    // the quantity shown was not edited: reporting it again would undo a step taken meanwhile
    if (field_->text() == params_.quantity.toString()) return;
    QuantityElement value = typed();
    // With a max of 10, a typed 12 becomes 10. Without a max the number is kept as parsed.
    if (params_.max && isQuantityAtLeast(value, *params_.max)) value = QuantityElement::from(*params_.max);
    // Writes the parsed number back, so that the field shows the same value that is reported.
    validator_->setTextUnfiltered(value.toString());
    if (params_.onChanged) params_.onChanged(value);
}

bool QuantitySelector::eventFilter(QObject* watched, QEvent* event) {
    // This only watches: the event goes on to the field, which still does its own focus handling
    // after the value is reported.
    if (watched == field_ && event->type() == QEvent::FocusOut) focusNodeListener();
    return QWidget::eventFilter(watched, event);
}

}  // namespace pos_module
