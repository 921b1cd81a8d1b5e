#pragma once

#include "core_module/src/helper/input_formatters.h"

namespace core_module {

// Page fields: digits from 1 to maxValue. Text that is no whole number keeps the old value;
// a number above the largest becomes the largest, one below 1 becomes "1".
struct MaxValueTextInputFormatter {
    int maxValue = 1;
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                      const TextEditingValue& newValue) const;
};

}  // namespace core_module
