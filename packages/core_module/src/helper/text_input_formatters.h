#pragma once

#include "core_module/src/helper/input_formatters.h"

#include <QString>

#include <functional>
#include <vector>

namespace core_module {

// Any filter of an edit: given the old and the new value, the value to keep.
using InputFormatter =
    std::function<TextEditingValue(const TextEditingValue& oldValue, const TextEditingValue& newValue)>;

// The filters one after the other, each given the previous one's result as the new value.
TextEditingValue applyInputFormatters(const std::vector<InputFormatter>& formatters,
                                      const TextEditingValue& oldValue, const TextEditingValue& newValue);

// Lets through only the characters of `allowed`; the others are dropped from the new text.
InputFormatter allowCharactersInputFormatter(QString allowed);
// Digits only.
InputFormatter digitsOnlyInputFormatter();
// Digits and ".".
InputFormatter decimalInputFormatter();

// Amounts: an optional minus sign (only when allowed), at most integerDigits digits and, when
// decimals are allowed, a point with at most that many decimals. Any other text keeps the old one;
// an empty text always passes.
struct AmountTextInputFormatter {
    int decimalDigits = 2;
    int integerDigits = 9;
    bool allowMinus = false;
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                      const TextEditingValue& newValue) const;
    operator InputFormatter() const;
};

// A largest value: a new text whose number (trimmed; unreadable counts as 0) is above `maximum`
// becomes the maximum. The cursor goes to the end either way.
struct MaxNumLimitInputFormatter {
    QString maximum;
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                      const TextEditingValue& newValue) const;
    operator InputFormatter() const;
};

}  // namespace core_module
