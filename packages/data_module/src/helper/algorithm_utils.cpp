#include "data_module/src/helper/algorithm_utils.h"

#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/decimal.h"

namespace data_module {

namespace {

using core_module::CalculatorCore;
using core_module::Decimal;
using core_module::parseDecimalOrZero;

constexpr int kMaxSplitPrecision = 8;
constexpr int kTaxableBasisPlaces = 2;
constexpr std::size_t kPricingQuotientPlaces = 18;

bool isSplitAmountBelowZero(const Decimal& d) {
    return core_module::compare(d, Decimal{}) < 0;
}

void requireSplitRatesNotNegative(const std::vector<std::string>& rates) {
    for (const auto& rate : rates)
        if (isSplitAmountBelowZero(parseDecimalOrZero(rate)))
            throw PricingFailure::invalidArgument("Tax rates must not be negative", "componentRates", rate);
}

// Cut toward zero: dropping digits of the text does exactly that.
std::string cutFractionText(std::string text, std::size_t places) {
    const auto point = text.find('.');
    if (point == std::string::npos || text.size() - point - 1 <= places) return text;
    text.resize(point + 1 + places);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    if (text == "-0") return "0";
    return text;
}

TaxGroupFinanceData splitFromGross(const std::vector<std::string>& rates, int p,
                                   std::string_view discountText, std::string_view grossText) {
    if (p < 0 || p > kMaxSplitPrecision)
        throw PricingFailure::invalidArgument("Must be between zero and eight", "currencyPrecision",
                                              std::to_string(p));
    const Decimal gross = parseDecimalOrZero(grossText), discount = parseDecimalOrZero(discountText);
    if (isSplitAmountBelowZero(gross) || isSplitAmountBelowZero(discount) ||
        core_module::compare(discount, gross) > 0)
        throw PricingFailure::invalidArgument(
            "Gross and discount amounts must satisfy 0 <= discount <= gross");
    requireSplitRatesNotNegative(rates);

    const std::string net = CalculatorCore(grossText, p).subtract(discountText).raw();
    CalculatorCore rateSum("0", p);
    for (const auto& rate : rates) rateSum.add(rate);
    const std::string divisor = CalculatorCore(rateSum.exactText(), p).divide("100").add("1").exactText();
    const std::string base = pricingQuotient(net, divisor);

    std::vector<std::string> componentTaxes;
    std::string taxAmount = "0";
    for (const auto& rate : rates) {
        componentTaxes.push_back(CalculatorCore(base, p).multiply(rate).divide("100").raw());
        taxAmount = CalculatorCore(taxAmount, p).add(componentTaxes.back()).raw();
    }
    TaxGroupFinanceData result{
        .grossAmount = core_module::roundDecimalText(grossText, p),
        .discountAmount = core_module::roundDecimalText(discountText, p),
        .taxableAmount = CalculatorCore(net, p).subtract(taxAmount).raw(),
        .taxAmount = taxAmount,
    };
    for (auto& tax : componentTaxes) result.components.push_back({result.taxableAmount, std::move(tax)});
    return result;
}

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
    const auto point = text.find('.');
    if (point == std::string::npos) return text + ".00";
    text.append(kTaxableBasisPlaces - (text.size() - point - 1), '0');
    return text;
}

std::string pricingQuotient(std::string_view dividend, std::string_view divisor) {
    const Decimal a = parseDecimalOrZero(dividend), b = parseDecimalOrZero(divisor);
    const Decimal q = core_module::divideDecimal(a, b);
    const std::string text = core_module::decimalText(q);
    // a quotient that terminates is held whole and multiplies back exactly
    if (core_module::isZero(b) || core_module::compare(q * b, a) == 0) return text;
    return cutFractionText(text, kPricingQuotientPlaces);
}

}  // namespace data_module
