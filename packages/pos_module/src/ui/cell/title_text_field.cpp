/*
 * Keeps a line edit and the caller's controller on the same text, in both directions. Typing goes
 * from the field to the controller, and a change made on the controller comes back through the
 * validator's unfiltered setter. Each direction compares the two texts first, which keeps them
 * from setting each other without end.
 */
#include "pos_module/src/ui/cell/title_text_field.h"

#include "core_module/src/design/r.h"
#include "core_module/src/helper/text_input_formatters.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/text_editing_controller.h"
#include "pos_module/src/ui/formatted_input_validator.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace pos_module {

TitleTextField::TitleTextField(Params params, QWidget* parent)
    : QWidget(parent), controller_(params.controller) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new core_module::TextView(params.title, core_module::R::style().bodyMedium));
    field_ = new QLineEdit;
    field_->setAccessibleName(params.title);
    field_->setPlaceholderText(params.hintText);
    // the counter's key pad types here: no system keyboard
    field_->setAttribute(Qt::WA_InputMethodEnabled, false);
    field_->setMinimumHeight(core_module::kMinTouchTarget);
    field_->setStyleSheet(
        QStringLiteral("QLineEdit, QLineEdit:focus, QLineEdit:disabled { border: 1px solid %1;"
                       " border-radius: 6px; padding: 6px 8px; }")
            .arg(core_module::R::colorThemeExtension().colors->theme.name()));
    const core_module::AmountTextInputFormatter amount{
        .decimalDigits = 4, .integerDigits = 9, .allowMinus = false};
    validator_ = new FormattedInputValidator(field_, {amount});
    column->addWidget(field_);
    // Without a controller the field works alone. The starting text goes in before the connections
    // exist, so filling the field writes nothing back.
    if (controller_) {
        validator_->setTextUnfiltered(controller_->text());
        connect(field_, &QLineEdit::textChanged, controller_, [this](const QString& text) {
            // Typing 12 sets the controller to 12; a change signal that follows finds the field
            // already at 12 and stops there.
            if (controller_ && controller_->text() != text) controller_->setText(text);
        });
        connect(controller_, &core_module::TextEditingController::changed, field_, [this] {
            if (controller_ && field_->text() != controller_->text())
                validator_->setTextUnfiltered(controller_->text());
        });
    }
}

QWidget* TitleTextField::focusNode() const {
    return field_;
}

}  // namespace pos_module
