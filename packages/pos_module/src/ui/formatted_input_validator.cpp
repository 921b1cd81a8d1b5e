/*
 * Uses QLineEdit's validation to run input filters on edits. Two signal handlers remember the last
 * text and cursor, which validate() gives the filters as the state before the edit.
 */
#include "pos_module/src/ui/formatted_input_validator.h"

#include <QLineEdit>

namespace pos_module {

FormattedInputValidator::FormattedInputValidator(QLineEdit* field,
                                                 std::vector<core_module::InputFormatter> formatters)
    : QValidator(field),
      field_(field),
      formatters_(std::move(formatters)),
      lastText_(field->text()),
      lastCursor_(field->cursorPosition()) {
    connect(field, &QLineEdit::textChanged, this, [this](const QString& text) {
        lastText_ = text;
        lastCursor_ = field_ ? field_->cursorPosition() : static_cast<int>(text.size());
    });
    connect(field, &QLineEdit::cursorPositionChanged, this, [this](int, int now) {
        // A cursor move counts only while the field holds the remembered text, so lastText_ and
        // lastCursor_ describe the same state.
        if (field_ && field_->text() == lastText_) lastCursor_ = now;
    });
    field->setValidator(this);
}

QValidator::State FormattedInputValidator::validate(QString& input, int& pos) const {
    if (unfiltered_ || input == lastText_) return Acceptable;
    const auto kept = core_module::applyInputFormatters(formatters_, {lastText_, lastCursor_}, {input, pos});
    // Invalid makes the line edit take the edit back.
    if (kept.text == lastText_) return Invalid;
    input = kept.text;
    pos = static_cast<int>(std::clamp<qsizetype>(kept.cursor, 0, kept.text.size()));
    return Acceptable;
}

void FormattedInputValidator::setTextUnfiltered(const QString& text) {
    if (!field_) return;
    // setText() runs the validator too, so the flag is up for just that call.
    unfiltered_ = true;
    field_->setText(text);
    unfiltered_ = false;
}

}  // namespace pos_module
