#include "user_module/src/presentation/widget/password_input_field.h"

#include "core_module/src/ui/input/pavu_input_field.h"

#include <QLineEdit>

namespace user_module {

core_module::TextEditingValue dropPasswordBlanks(const core_module::TextEditingValue& /*oldValue*/,
                                                 const core_module::TextEditingValue& newValue,
                                                 int maxLength) {
    QString kept;
    kept.reserve(newValue.text.size());
    qsizetype cursor = 0;
    for (qsizetype i = 0; i < newValue.text.size(); ++i) {
        const QChar c = newValue.text.at(i);
        if (c.isSpace()) continue;
        kept.append(c);
        if (i < newValue.cursor) ++cursor;
    }
    if (kept.size() > maxLength) kept.truncate(maxLength);
    return {kept, std::min(cursor, kept.size())};
}

core_module::PavuInputField* passwordInputField(PasswordInputFieldParams params, QWidget* parent) {
    core_module::PavuInputField::Params field;
    field.value = params.value;
    field.onChanged = std::move(params.onChanged);
    field.label = params.label;
    field.hintText = params.hint;
    field.obscureText = true;
    field.inputFormatters = {
        [](const core_module::TextEditingValue& oldValue, const core_module::TextEditingValue& newValue) {
            return dropPasswordBlanks(oldValue, newValue, kPasswordMaxLength);
        }};
    auto* input = new core_module::PavuInputField(std::move(field), parent);
    input->setAccessibleName(params.label);
    input->textBox()->setAccessibleName(params.label);
    return input;
}

}  // namespace user_module
