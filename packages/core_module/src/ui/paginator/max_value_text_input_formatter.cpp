/*
 * Corrects a page field's text on each edit, falling back to the old value or the nearest allowed
 * number.
 */
#include "core_module/src/ui/paginator/max_value_text_input_formatter.h"

namespace core_module {

TextEditingValue MaxValueTextInputFormatter::formatEditUpdate(const TextEditingValue& oldValue,
                                                              const TextEditingValue& newValue) const {
    // Empty text passes, so the field can be cleared before a new number is typed.
    if (newValue.text.isEmpty()) return newValue;
    bool ok = false;
    const qlonglong number = newValue.text.toLongLong(&ok);
    if (!ok) return oldValue;
    // With maxValue 20, "25" becomes "20" and "0" becomes "1".
    if (number > maxValue) return TextEditingValue::atEnd(QString::number(maxValue));
    if (number < 1) return TextEditingValue::atEnd(QStringLiteral("1"));
    return newValue;
}

}  // namespace core_module
