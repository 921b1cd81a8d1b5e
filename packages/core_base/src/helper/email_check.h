#pragma once

#include <QString>

namespace core_module {

// The mail check of the input forms: a local part, "@", a label of ASCII letters and digits, "." and
// a label of ASCII letters at the start of the text. Whatever follows that prefix is not examined.
bool isValidEmail(const QString& text);

}  // namespace core_module
