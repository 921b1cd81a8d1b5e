/*
 * Splits a line's amount into a taxable amount, a total tax and one tax per component rate, either
 * out of a tax-inclusive gross or on top of a taxable amount. The gross path checks the amounts,
 * then the rates, and runs splitOverRates on decimals; the text entry point and both
 * splitGrossAmount overloads share that core. The taxable path calculates on texts through
 * CalculatorCore. Checks throw PricingFailure, and the AlgorithmUtils methods run their work
 * inside catchPricingFailure to hand back a PricingResult.
 */
#include "data_module/src/helper/algorithm_utils.h"

#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/decimal.h"

namespace data_module {

namespace {

using core_module::CalculatorCore;
using core_module::Decimal;
using core_module::parseDecimalOrZero;

// The failure text in requireSplitAmounts spells this limit out in words, so the two change
// together.
constexpr int kMaxSplitPrecision = 8;
// fixedTwoDecimalText relies on this being 2, as it appends a literal ".00".
constexpr int kTaxableBasisPlaces = 2;
// Far finer than the at most 8 places a tax is rounded to, so the cut in the base falls well below
// the rounding step.
constexpr std::size_t kPricingQuotientPlaces = 18;

bool isSplitAmountBelowZero(const Decimal& d) {
    return core_module::signOf(d) < 0;
}

template <class Rates>
void requireSplitRatesNotNegative(const Rates& rates) {
    // Text that is no decimal parses to 0 and passes; the first negative rate is reported in its
    // original spelling.
    for (const auto& rate : rates)
        if (isSplitAmountBelowZero(parseDecimalOrZero(rate)))
            throw PricingFailure::invalidArgument("Tax rates must not be negative", "componentRates",
                                                  std::string(rate));
}

TaxGroupFinanceData splitFromGross(const std::vector<std::string>& rates, int p,
                                   std::string_view discountText, std::string_view grossText) {
    // Views into the caller's strings, which outlive the split.
    const std::vector<std::string_view> rateTexts(rates.begin(), rates.end());
    const GrossTaxSplit split =
        splitGrossAmount(rateTexts, p, parseDecimalOrZero(discountText), parseDecimalOrZero(grossText));
    TaxGroupFinanceData result{
        .grossAmount = core_module::decimalText(split.grossAmount),
        .discountAmount = core_module::decimalText(split.discountAmount),
        .taxableAmount = core_module::decimalText(split.taxableAmount),
        .taxAmount = core_module::decimalText(split.taxAmount),
    };
    // Each component repeats the full taxable amount, so adding up the components' taxable amounts
    // would count it several times.
    for (const auto& tax : split.componentTaxes)
        result.components.push_back({result.taxableAmount, core_module::decimalText(tax)});
    return result;
}

// With taxable 100, discount 10 and rates 10 and 5, the net is 90, the taxes are 9.00 and 4.50,
// the total tax is 13.50 and the gross 103.50. The gross returned here is already reduced by the
// discount, whereas splitFromGross returns the gross before it.
TaxGroupFinanceData splitFromTaxable(const std::vector<std::string>& rates, std::string_view discountText,
                                     std::string_view taxableText) {
    const Decimal taxable = parseDecimalOrZero(taxableText), discount = parseDecimalOrZero(discountText);
    if (isSplitAmountBelowZero(taxable) || isSplitAmountBelowZero(discount) ||
        core_module::compare(discount, taxable) > 0)
        throw PricingFailure::invalidArgument(
            "Taxable and discount amounts must satisfy 0 <= discount <= taxable");
    requireSplitRatesNotNegative(rates);

    constexpr int p = kTaxableBasisPlaces;
    const std::string net = CalculatorCore(taxableText, p).subtract(discountText).raw();
    std::vector<std::string> componentTaxes;
    std::string taxAmount = "0";
    for (const auto& rate : rates) {
        componentTaxes.push_back(CalculatorCore(net, p).multiply(rate).divide("100").raw());
        // Adds the component tax as already calculated, so the total matches the listed
        // components.
        taxAmount = CalculatorCore(taxAmount, p).add(componentTaxes.back()).raw();
    }
    TaxGroupFinanceData result{
        .grossAmount = fixedTwoDecimalText(CalculatorCore(net, p).add(taxAmount).raw()),
        .discountAmount = fixedTwoDecimalText(discountText),
        .taxableAmount = fixedTwoDecimalText(net),
        .taxAmount = fixedTwoDecimalText(taxAmount),
    };
    for (const auto& tax : componentTaxes)
        result.components.push_back({result.taxableAmount, fixedTwoDecimalText(tax)});
    return result;
}

}  // namespace

namespace {

// A discount equal to the gross passes and leaves a net of 0.
void requireSplitAmounts(int p, const Decimal& discount, const Decimal& gross) {
    if (p < 0 || p > kMaxSplitPrecision)
        throw PricingFailure::invalidArgument("Must be between zero and eight", "currencyPrecision",
                                              std::to_string(p));
    if (isSplitAmountBelowZero(gross) || isSplitAmountBelowZero(discount) ||
        core_module::compare(discount, gross) > 0)
        throw PricingFailure::invalidArgument(
            "Gross and discount amounts must satisfy 0 <= discount <= gross");
}

// What each component is taxed on: the net amount without the rates' tax.
Decimal taxBase(const TaxRateFractions& rates, const Decimal& net) {
    // For rates 5 and 5 the divisor is 1.1, so a net of 10 gives a base of 9.0909..., kept
    // unrounded for the component taxes.
    return pricingQuotient(net, rates.divisor());
}

// base * rate / 100: the product is exact, so taking the fraction first gives the same number.
Decimal componentTax(const Decimal& base, const TaxRateFractions& rates, std::size_t i, int p) {
    return core_module::roundedDecimal(base * rates.fraction(i), p);
}

// Gross 12, discount 2 and rates 5 and 5 at two places: the net is 10 and the base 9.0909...; each
// tax of 0.4545... rounds to 0.45, the total is 0.90 and the taxable amount 9.10, not the rounded
// base 9.09.
GrossTaxSplit splitOverRates(const TaxRateFractions& rates, int p, const Decimal& discount,
                             const Decimal& gross) {
    const Decimal net = core_module::roundedDecimal(gross - discount, p);
    const Decimal base = taxBase(rates, net);

    GrossTaxSplit split{.grossAmount = core_module::roundedDecimal(gross, p),
                        .discountAmount = core_module::roundedDecimal(discount, p)};
    for (std::size_t i = 0; i < rates.size(); ++i) {
        split.componentTaxes.push_back(componentTax(base, rates, i, p));
        // Sums rounded taxes; rounding the exact sum 0.909... once would give 0.91 and no longer
        // match two components of 0.45.
        split.taxAmount = core_module::roundedDecimal(split.taxAmount + split.componentTaxes.back(), p);
    }
    // Taken by subtraction, which is what puts the rounding remainder here; rounding the base
    // instead could break the sum.
    split.taxableAmount = core_module::roundedDecimal(net - split.taxAmount, p);
    return split;
}

// The taxable amount of splitOverRates without a discount, and nothing else.
Decimal undiscountedTaxableOverRates(const TaxRateFractions& rates, int p, const Decimal& gross) {
    // These steps must stay equal to those of splitOverRates: splitGrossAmount takes either result
    // for an undiscounted line, depending on whether the discount is zero.
    const Decimal net = core_module::roundedDecimal(gross, p);
    const Decimal base = taxBase(rates, net);
    Decimal taxAmount;
    for (std::size_t i = 0; i < rates.size(); ++i)
        taxAmount = core_module::roundedDecimal(taxAmount + componentTax(base, rates, i, p), p);
    return core_module::roundedDecimal(net - taxAmount, p);
}

// A rate below zero fails the split, after its amounts were checked.
template <class RateText>
void requireRatesNotNegative(const TaxRateFractions& rates, RateText rateText) {
    // The fractions only yield an index; rateText maps it back to the rate's own text for the
    // failure.
    if (const auto negative = rates.firstNegative())
        throw PricingFailure::invalidArgument("Tax rates must not be negative", "componentRates",
                                              std::string(rateText(*negative)));
}

}  // namespace

// Reads the rate texts anew on each call, while the overload below uses the fractions its
// selection provides.
GrossTaxSplit splitGrossAmount(const std::vector<std::string_view>& rates, int p, const Decimal& discount,
                               const Decimal& gross) {
    requireSplitAmounts(p, discount, gross);
    const TaxRateFractions fractions(rates);
    requireRatesNotNegative(fractions, [&rates](std::size_t i) { return rates[i]; });
    return splitOverRates(fractions, p, discount, gross);
}

GrossTaxSplit splitGrossAmount(const TaxSelection& selection, int p, const Decimal& discount,
                               const Decimal& gross, Decimal* undiscountedTaxable) {
    requireSplitAmounts(p, discount, gross);
    const TaxRateFractions& rates = selection.rateFractions();
    requireRatesNotNegative(rates, [&selection](std::size_t i) { return selection.components()[i].rate; });
    GrossTaxSplit split = splitOverRates(rates, p, discount, gross);
    // Written only after both checks have passed, so a throwing call leaves the caller's value
    // untouched.
    if (undiscountedTaxable)
        // without a discount the undiscounted split is the same split
        *undiscountedTaxable = core_module::isZero(discount) ? split.taxableAmount
                                                             : undiscountedTaxableOverRates(rates, p, gross);
    return split;
}

PricingResult<TaxGroupFinanceData> AlgorithmUtils::splitTaxGroupFromGross(
    const std::vector<std::string>& componentRates, int currencyPrecision, std::string_view discountAmount,
    std::string_view grossAmount) {
    return catchPricingFailure(
        [&] { return splitFromGross(componentRates, currencyPrecision, discountAmount, grossAmount); });
}

PricingResult<TaxGroupFinanceData> AlgorithmUtils::splitTaxGroupFromTaxable(
    const std::vector<std::string>& componentRates, std::string_view discountAmount,
    std::string_view taxableAmount) {
    return catchPricingFailure(
        [&] { return splitFromTaxable(componentRates, discountAmount, taxableAmount); });
}

std::string fixedTwoDecimalText(std::optional<std::string_view> value) {
    std::string text = core_module::roundedDecimalText(parseDecimalOrZero(value), kTaxableBasisPlaces);
    // The rounded text may have fewer than two fraction digits: "5" has no point and gets ".00",
    // while "1.5" has one digit after the point and gets 2 - 1 = 1 zero.
    const auto point = text.find('.');
    if (point == std::string::npos) return text + ".00";
    text.append(kTaxableBasisPlaces - (text.size() - point - 1), '0');
    return text;
}

// A divisor text that is no decimal counts as 0 and so gives 0 instead of failing.
std::string pricingQuotient(std::string_view dividend, std::string_view divisor) {
    return core_module::decimalText(
        pricingQuotient(parseDecimalOrZero(dividend), parseDecimalOrZero(divisor)));
}

// Cut, not rounded: 2 / 3 ends in 6 at the last place, not in 7.
Decimal pricingQuotient(const Decimal& dividend, const Decimal& divisor) {
    return core_module::divideDecimalCut(dividend, divisor, kPricingQuotientPlaces);
}

}  // namespace data_module
