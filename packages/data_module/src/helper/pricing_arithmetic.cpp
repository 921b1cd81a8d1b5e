#include "data_module/src/helper/pricing_arithmetic.h"

#include "core_base/src/helper/calculator_core.h"
#include "data_module/src/helper/algorithm_utils.h"

#include <utility>
#include <vector>

namespace data_module::pricing {

using core_module::CalculatorCore;

namespace {
constexpr int kPricingQuotientPlaces = 18;
constexpr std::size_t kKnownRates = 32;
}  // namespace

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
    // Rounding half away from zero at n places looks at the (n+1)th digit alone, which the cut after
    // 18 places keeps: the core quotient rounds to the same text without the detour through text.
    if (scale < kPricingQuotientPlaces) return CalculatorCore(a, scale).divide(b).raw();
    return CalculatorCore(pricingQuotient(a, b), scale).raw();
}

std::string rateFraction(std::string_view ratePercent) {
    return CalculatorCore(ratePercent, 9).multiply("0.01").raw();
}

std::string onePlusRateFraction(std::string_view ratePercent) {
    // a cart has few distinct rates and asks for each on every line
    thread_local std::vector<std::pair<std::string, std::string>> known;
    for (const auto& [rate, divisor] : known)
        if (rate == ratePercent) return divisor;
    std::string divisor = CalculatorCore("1", 9).add(rateFraction(ratePercent)).exactText();
    if (known.size() < kKnownRates) known.emplace_back(std::string(ratePercent), divisor);
    return divisor;
}

std::string netAt9(std::string_view amount, std::string_view ratePercent) {
    return divideAt(amount, onePlusRateFraction(ratePercent), 9);
}

}  // namespace data_module::pricing
