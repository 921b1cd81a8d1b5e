#pragma once

// The steps the point-of-sale line pricing is made of. "At scale n": computed exactly and read
// back rounded to n places, halves away from zero, without trailing zeros. The text forms read
// their operands and write their result; the number forms let a chain of steps keep its figures
// as numbers and write text once at the end, with the same results.

#include "core_base/src/helper/decimal.h"
#include "core_base/src/value_object/quantity_element.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace data_module::pricing {

using core_module::Decimal;

std::string atScale(std::string_view value, int scale);
std::string addAt(std::string_view a, std::string_view b, int scale);
std::string subtractAt(std::string_view a, std::string_view b, int scale);
std::string multiplyAt(std::string_view a, std::string_view b, int scale);
// a × b × c without rounding between the factors.
std::string multiplyAt(std::string_view a, std::string_view b, std::string_view c, int scale);
// The pricing quotient (cut after 18 places) read at the scale.
std::string divideAt(std::string_view a, std::string_view b, int scale);
// The tax rate as a fraction: rate ÷ 100 at 9 places.
std::string rateFraction(std::string_view ratePercent);
// 1 + the rate fraction, exactly.
std::string onePlusRateFraction(std::string_view ratePercent);
// amount ÷ (1 + rate fraction) at 9 places: an amount including tax without it.
std::string netAt9(std::string_view amount, std::string_view ratePercent);

// ---- the same steps on numbers ----

// The text's number; no text, an unreadable one or "null" is 0.
inline Decimal amountOf(std::string_view text) {
    return core_module::parseDecimalOrZero(text);
}
// A quantity's text is read back exactly below 2^53 (see QuantityElement::toJson).
inline constexpr int64_t kExactQuantity = int64_t(1) << 53;
// Beyond it the quantity is read from its text.
Decimal quantityFromText(const core_module::QuantityElement& quantity);
inline Decimal quantityOf(const core_module::QuantityElement& quantity) {
    if (quantity.value > -kExactQuantity && quantity.value < kExactQuantity) {
        // a whole count as a whole number: its products keep the other factor's scale, so the
        // rounding that follows them at that scale has nothing to do
        if (quantity.value % 10000 == 0) return core_module::fixedDecimal(quantity.value / 10000, 0);
        return core_module::fixedDecimal(quantity.value, 4);
    }
    return quantityFromText(quantity);
}
// value × quantity; a quantity of 1 gives the value itself (the same number, without a product
// that widens its mantissa: most lines and promotion items are sold one at a time).
inline Decimal timesQuantity(const Decimal& value, const core_module::QuantityElement& quantity) {
    if (quantity.value == 10000) return value;
    return value * quantityOf(quantity);
}
inline Decimal wholeOf(int64_t count) {
    return core_module::fixedDecimal(count, 0);
}
inline Decimal at(const Decimal& value, int scale) {
    return core_module::roundedDecimal(value, scale);
}
// The text of the value at the scale.
std::string textAt(const Decimal& value, int scale);
std::string textOf(const Decimal& value);
Decimal divideAt(const Decimal& a, const Decimal& b, int scale);
Decimal rateFraction(const Decimal& ratePercent);
Decimal onePlusRateFraction(const Decimal& ratePercent);
Decimal netAt9(const Decimal& amount, const Decimal& ratePercent);

}  // namespace data_module::pricing
