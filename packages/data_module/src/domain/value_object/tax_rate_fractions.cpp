/*
 * Turns rate texts into fractions and their common divisor in one pass: rates 5 and 8 give 0.05,
 * 0.08 and 1.13.
 */
#include "data_module/src/domain/value_object/tax_rate_fractions.h"

namespace data_module {

TaxRateFractions::TaxRateFractions(const std::vector<std::string_view>& rates) {
    const core_module::Decimal hundredth = core_module::fixedDecimal(1, 2);
    if (rates.size() > kKept) spilled_.reserve(rates.size());
    core_module::Decimal sum;
    for (const std::string_view text : rates) {
        const core_module::Decimal rate = core_module::parseDecimalOrZero(text);
        if (!firstNegative_ && core_module::signOf(rate) < 0) firstNegative_ = size_;
        sum = sum + rate;
        core_module::Decimal fraction = rate * hundredth;
        // The total count picks one store for every fraction, because fraction(i) chooses by size_
        // alone; of five rates, none goes to kept_.
        if (rates.size() > kKept)
            spilled_.push_back(std::move(fraction));
        else
            kept_[size_] = std::move(fraction);
        ++size_;
    }
    divisor_ = sum * hundredth + core_module::fixedDecimal(1, 0);
}

}  // namespace data_module
