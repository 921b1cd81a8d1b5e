#include "data_module/src/helper/pricing_arithmetic.h"

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/helper/algorithm_utils.h"

namespace data_module::pricing {

using core_module::parseDecimalOrZero;

namespace {
constexpr int kPricingQuotientPlaces = 18;
}  // namespace

std::string atScale(std::string_view value, int scale) {
    return textAt(amountOf(value), scale);
}

std::string addAt(std::string_view a, std::string_view b, int scale) {
    return textAt(amountOf(a) + amountOf(b), scale);
}

std::string subtractAt(std::string_view a, std::string_view b, int scale) {
    return textAt(amountOf(a) - amountOf(b), scale);
}

std::string multiplyAt(std::string_view a, std::string_view b, int scale) {
    return textAt(amountOf(a) * amountOf(b), scale);
}

std::string multiplyAt(std::string_view a, std::string_view b, std::string_view c, int scale) {
    return textAt(amountOf(a) * amountOf(b) * amountOf(c), scale);
}

std::string divideAt(std::string_view a, std::string_view b, int scale) {
    return textOf(divideAt(amountOf(a), amountOf(b), scale));
}

std::string rateFraction(std::string_view ratePercent) {
    return textOf(rateFraction(amountOf(ratePercent)));
}

std::string onePlusRateFraction(std::string_view ratePercent) {
    return textOf(onePlusRateFraction(amountOf(ratePercent)));
}

std::string netAt9(std::string_view amount, std::string_view ratePercent) {
    return textOf(netAt9(amountOf(amount), amountOf(ratePercent)));
}

Decimal quantityFromText(const core_module::QuantityElement& quantity) {
    return parseDecimalOrZero(quantity.toJson());
}

std::string textAt(const Decimal& value, int scale) {
    return core_module::roundedDecimalText(value, scale);
}

std::string textOf(const Decimal& value) {
    return core_module::decimalText(value);
}

Decimal divideAt(const Decimal& a, const Decimal& b, int scale) {
    // Rounding half away from zero at n places looks at the (n+1)th digit alone, which the cut after
    // 18 places keeps: below 18 places the core quotient rounds to the same number.
    if (scale < kPricingQuotientPlaces) return core_module::roundedQuotient(a, b, scale);
    return at(pricingQuotient(a, b), scale);
}

Decimal rateFraction(const Decimal& ratePercent) {
    return at(ratePercent * core_module::fixedDecimal(1, 2), 9);
}

Decimal onePlusRateFraction(const Decimal& ratePercent) {
    return wholeOf(1) + rateFraction(ratePercent);
}

Decimal netAt9(const Decimal& amount, const Decimal& ratePercent) {
    return divideAt(amount, onePlusRateFraction(ratePercent), 9);
}

}  // namespace data_module::pricing
