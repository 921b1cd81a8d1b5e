#pragma once

#include "core_base/src/helper/decimal.h"
#include "data_module/src/domain/exception/pricing_failure.h"
#include "data_module/src/domain/value_object/tax_component.h"
#include "data_module/src/domain/value_object/tax_group_finance_data.h"
#include "data_module/src/domain/value_object/tax_selection.h"

#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace data_module {

// How much tax a line carries and how it splits over the components of its tax selection. Every
// component is taxed on the whole line's taxable amount and rounded on its own; the rounding
// remainder stays in the taxable amount, so taxable plus tax is always the net amount.
// Rates that are empty, "null" or no decimal count as 0.
struct AlgorithmUtils {
    // Tax-inclusive amounts (point of sale): the discount comes off, then the tax is extracted.
    // Amounts in canonical text at `currencyPrecision` places. Fails (invalidArgument) in this order:
    // precision outside 0..8, amounts not 0 <= discount <= gross, a negative rate.
    static PricingResult<TaxGroupFinanceData> splitTaxGroupFromGross(
        const std::vector<std::string>& componentRates, int currencyPrecision,
        std::string_view discountAmount, std::string_view grossAmount);
    // Tax-exclusive amounts: the discount comes off and each component's tax goes on top. Always at
    // 2 places, every amount in fixedTwoDecimalText form. Fails on 0 <= discount <= taxable
    // broken, then on a negative rate.
    static PricingResult<TaxGroupFinanceData> splitTaxGroupFromTaxable(
        const std::vector<std::string>& componentRates, std::string_view discountAmount,
        std::string_view taxableAmount);
};

// The component taxes of a split, in the order of the rates: a few kept in place, as a reprice
// splits hundreds of lines over one to three rates.
class SplitComponentTaxes {
public:
    void push_back(core_module::Decimal tax) {
        if (size_ < kKept)
            kept_[size_] = std::move(tax);
        else {
            if (size_ == kKept) spilled_.assign(std::begin(kept_), std::end(kept_));
            spilled_.push_back(std::move(tax));
        }
        ++size_;
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const core_module::Decimal* begin() const { return size_ > kKept ? spilled_.data() : kept_; }
    const core_module::Decimal* end() const { return begin() + size_; }
    const core_module::Decimal& operator[](std::size_t i) const { return begin()[i]; }
    const core_module::Decimal& back() const { return begin()[size_ - 1]; }

private:
    static constexpr std::size_t kKept = 4;
    core_module::Decimal kept_[kKept];
    std::vector<core_module::Decimal> spilled_;  // all of them, once there are more than kKept
    std::size_t size_ = 0;
};

// AlgorithmUtils::splitTaxGroupFromGross on numbers, for pricing loops that keep their figures as
// numbers: the same checks, thrown as PricingFailure, and the same amounts, not yet texts. The
// fixed-point reprice takes the same steps on machine integers (FixedPointReprice::splitAt): a
// change of them changes both.
struct GrossTaxSplit {
    core_module::Decimal grossAmount;  // the amounts at the currency's places
    core_module::Decimal discountAmount;
    core_module::Decimal taxableAmount;
    core_module::Decimal taxAmount;
    SplitComponentTaxes componentTaxes;
};
GrossTaxSplit splitGrossAmount(const std::vector<std::string_view>& componentRates, int currencyPrecision,
                               const core_module::Decimal& discountAmount,
                               const core_module::Decimal& grossAmount);
// The same over the selection's rates as it read them. With `undiscountedTaxable`, also the
// taxable amount the split would give without the discount.
GrossTaxSplit splitGrossAmount(const TaxSelection& selection, int currencyPrecision,
                               const core_module::Decimal& discountAmount,
                               const core_module::Decimal& grossAmount,
                               core_module::Decimal* undiscountedTaxable = nullptr);

// The value rounded to 2 places (halves away from zero) with exactly two fraction digits:
// 5 gives "5.00", 1.234 gives "1.23"; text that is no decimal counts as 0.
std::string fixedTwoDecimalText(std::optional<std::string_view> value);

// The quotient of the pricing code: exact when it terminates, otherwise cut toward zero after 18
// places; 0 for a zero divisor. (The core calculator keeps 36 places; pricing figures were fixed
// with 18.)
std::string pricingQuotient(std::string_view dividend, std::string_view divisor);
core_module::Decimal pricingQuotient(const core_module::Decimal& dividend,
                                     const core_module::Decimal& divisor);

}  // namespace data_module
