/*
 * Checks rates and amounts given as text, for the completeness checks to build on. One function
 * sums rates, one tests how a rate is spelled without working out its value, and one tests an
 * amount's sign.
 */
#include "data_module/src/domain/value_object/tax_contract_checks.h"

#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/decimal.h"
#include "data_module/src/domain/value_object/decimal_string.h"

namespace data_module::detail {

namespace {
constexpr int kTaxRateSumPlaces = 9;
bool isAsciiDigitForRate(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

std::string summedTaxRateText(const std::vector<std::string_view>& rates) {
    std::string sum = "0";
    for (const auto rate : rates) sum = core_module::CalculatorCore(sum, kTaxRateSumPlaces).add(rate).raw();
    return normalizeDecimalString(sum);
}

bool isPlainTaxRate(std::string_view rate) {
    std::size_t i = 0;
    while (i < rate.size() && isAsciiDigitForRate(rate[i])) ++i;
    // A leading sign or space, ".5" and the empty text all leave i at 0.
    if (i == 0) return false;
    if (i == rate.size()) return true;
    if (rate[i] != '.') return false;
    const std::size_t fractionStart = ++i;
    while (i < rate.size() && isAsciiDigitForRate(rate[i])) ++i;
    // "5." fails because no digit follows the point, and "1.2.3" because the scan stops at the
    // second point.
    return i > fractionStart && i == rate.size();
}

bool isNotNegative(std::string_view amount) {
    return core_module::compare(core_module::parseDecimalOrZero(amount), core_module::Decimal{}) >= 0;
}

}  // namespace data_module::detail
