#pragma once

#include "core_module/src/helper/input_formatters.h"
#include "user_module/src/domain/password/auth_password_inputs.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace core_module {
class PavuInputField;
}

namespace user_module {

// A password holds no blank: every white-space character goes as it is typed or pasted, then the
// text is cut to `maxLength` (cut after the blanks went, so a pasted password keeps all it can).
core_module::TextEditingValue dropPasswordBlanks(const core_module::TextEditingValue& oldValue,
                                                 const core_module::TextEditingValue& newValue,
                                                 int maxLength);

// The password field of the change-password screens: label, hint, hidden text with the eye
// toggle, one line, at most 32 characters, blanks dropped.
struct PasswordInputFieldParams {
    QString label;
    QString hint;
    QString value;
    std::function<void(const QString&)> onChanged;
};

core_module::PavuInputField* passwordInputField(PasswordInputFieldParams params, QWidget* parent = nullptr);

}  // namespace user_module
