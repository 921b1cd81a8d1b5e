#pragma once

#include <QString>

#include <optional>

namespace core_module {

// The text of a field and its (collapsed) cursor.
struct TextEditingValue {
    QString text;
    qsizetype cursor = 0;
    static TextEditingValue atEnd(const QString& text) { return {text, text.size()}; }
    bool operator==(const TextEditingValue&) const = default;
};

// Asked on every edit of a field: given the old and the new value, the value to keep.

// Quantities: at most integerDigits before the point and decimalDigits after it; leading zeros go.
struct QtyTextInputFormatter {
    int integerDigits = 9;
    int decimalDigits = 4;
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                      const TextEditingValue& newValue) const;
};

// Signed amounts of the customer receipt's payment entry: optional minus, 9 digits, the decimals.
struct SignedAmountTextInputFormatter {
    int decimalDigits = 2;
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                      const TextEditingValue& newValue) const;
};

// Numeric fields of the visit forms: allowed characters, decimals and a largest value.
struct NumberInputLimit {
    QString allowedChar;
    std::optional<int> decimal;
    std::optional<double> maxValue;
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                      const TextEditingValue& newValue) const;
};

}  // namespace core_module
