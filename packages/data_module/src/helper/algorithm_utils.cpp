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

template <class Rates>
void requireSplitRatesNotNegative(const Rates& rates) {
    for (const auto& rate : rates)
        if (isSplitAmountBelowZero(parseDecimalOrZero(rate)))
            throw PricingFailure::invalidArgument("Tax rates must not be negative", "componentRates",
                                                  std::string(rate));
}

TaxGroupFinanceData splitFromGross(const std::vector<std::string>& rates, int p,
                                   std::string_view discountText, std::string_view grossText) {
    const std::vector<std::string_view> rateTexts(rates.begin(), rates.end());
    const GrossTaxSplit split =
        splitGrossAmount(rateTexts, p, parseDecimalOrZero(discountText), parseDecimalOrZero(grossText));
    TaxGroupFinanceData result{
        .grossAmount = core_module::decimalText(split.grossAmount),
        .discountAmount = core_module::decimalText(split.discountAmount),
        .taxableAmount = core_module::decimalText(split.taxableAmount),
        .taxAmount = core_module::decimalText(split.taxAmount),
    };
    for (const auto& tax : split.componentTaxes)
        result.components.push_back({result.taxableAmount, core_module::decimalText(tax)});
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

GrossTaxSplit splitGrossAmount(const std::vector<std::string_view>& rates, int p, const Decimal& discount,
                               const Decimal& gross) {
    if (p < 0 || p > kMaxSplitPrecision)
        throw PricingFailure::invalidArgument("Must be between zero and eight", "currencyPrecision",
                                              std::to_string(p));
    if (isSplitAmountBelowZero(gross) || isSplitAmountBelowZero(discount) ||
        core_module::compare(discount, gross) > 0)
        throw PricingFailure::invalidArgument(
            "Gross and discount amounts must satisfy 0 <= discount <= gross");
    requireSplitRatesNotNegative(rates);

    const Decimal hundredth = core_module::fixedDecimal(1, 2);
    const Decimal net = core_module::roundedDecimal(gross - discount, p);
    Decimal rateSum;
    for (const auto rate : rates) rateSum = rateSum + parseDecimalOrZero(rate);
    const Decimal base = pricingQuotient(net, rateSum * hundredth + core_module::fixedDecimal(1, 0));

    GrossTaxSplit split{.grossAmount = core_module::roundedDecimal(gross, p),
                        .discountAmount = core_module::roundedDecimal(discount, p)};
    split.componentTaxes.reserve(rates.size());
    for (const auto rate : rates) {
        split.componentTaxes.push_back(
            core_module::roundedDecimal(base * parseDecimalOrZero(rate) * hundredth, p));
        split.taxAmount = core_module::roundedDecimal(split.taxAmount + split.componentTaxes.back(), p);
    }
    split.taxableAmount = core_module::roundedDecimal(net - split.taxAmount, p);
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
    const auto point = text.find('.');
    if (point == std::string::npos) return text + ".00";
    text.append(kTaxableBasisPlaces - (text.size() - point - 1), '0');
    return text;
}

std::string pricingQuotient(std::string_view dividend, std::string_view divisor) {
    return core_module::decimalText(
        pricingQuotient(parseDecimalOrZero(dividend), parseDecimalOrZero(divisor)));
}

Decimal pricingQuotient(const Decimal& dividend, const Decimal& divisor) {
    return core_module::divideDecimalCut(dividend, divisor, kPricingQuotientPlaces);
}

}  // namespace data_module
