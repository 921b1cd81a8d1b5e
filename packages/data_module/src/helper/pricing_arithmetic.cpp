#include "data_module/src/helper/pricing_arithmetic.h"

#include "core_module/src/helper/calculator_core.h"
#include "data_module/src/helper/algorithm_utils.h"

namespace data_module::pricing {

using core_module::CalculatorCore;

std::string atScale(std::string_view value, int scale) {
    return CalculatorCore(value, scale).raw();
}

std::string addAt(std::string_view a, std::string_view b, int scale) {
    return CalculatorCore(a, scale).add(b).raw();
}

std::string subtractAt(std::string_view a, std::string_view b, int scale) {
    return CalculatorCore(a, scale).subtract(b).raw();
}

std::string multiplyAt(std::string_view a, std::string_view b, int scale) {
    return CalculatorCore(a, scale).multiply(b).raw();
}

std::string multiplyAt(std::string_view a, std::string_view b, std::string_view c, int scale) {
    return CalculatorCore(a, scale).multiply(b).multiply(c).raw();
}

std::string divideAt(std::string_view a, std::string_view b, int scale) {
    return CalculatorCore(pricingQuotient(a, b), scale).raw();
}

std::string rateFraction(std::string_view ratePercent) {
    return CalculatorCore(ratePercent, 9).divide("100").raw();
}

std::string onePlusRateFraction(std::string_view ratePercent) {
    return CalculatorCore("1", 9).add(rateFraction(ratePercent)).exactText();
}

std::string netAt9(std::string_view amount, std::string_view ratePercent) {
    return divideAt(amount, onePlusRateFraction(ratePercent), 9);
}

}  // namespace data_module::pricing
