#pragma once

#include "core_base/src/helper/decimal.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace data_module {

// Tax rates read once as a split uses them: each percent as its fraction (rate / 100, exactly) and
// the divisor 1 + their sum as a fraction. A selection keeps its own, so a reprice that splits
// hundreds of lines reads no rate text. A few are kept without allocating.
class TaxRateFractions {
public:
    TaxRateFractions() = default;  // no rates: the divisor is 1
    explicit TaxRateFractions(const std::vector<std::string_view>& rates);

    std::size_t size() const { return size_; }
    // rate i / 100
    const core_module::Decimal& fraction(std::size_t i) const {
        return size_ > kKept ? spilled_[i] : kept_[i];
    }
    // 1 + the rates' sum / 100
    const core_module::Decimal& divisor() const { return divisor_; }
    // The first rate below zero, which no split takes.
    std::optional<std::size_t> firstNegative() const { return firstNegative_; }

private:
    static constexpr std::size_t kKept = 4;
    core_module::Decimal kept_[kKept];
    std::vector<core_module::Decimal> spilled_;
    std::size_t size_ = 0;
    core_module::Decimal divisor_ = core_module::fixedDecimal(1, 0);
    std::optional<std::size_t> firstNegative_;
};

}  // namespace data_module
