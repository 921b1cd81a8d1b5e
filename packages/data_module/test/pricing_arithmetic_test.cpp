// The pricing steps on decimal texts: a quotient read at up to 17 places is the same whether it
// was first cut after 18 places or not, which lets the quotient skip the detour through text.

#include "data_module/src/helper/pricing_arithmetic.h"
#include "core_base/src/helper/calculator_core.h"
#include "data_module/src/helper/algorithm_utils.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace data_module {
namespace {

// Each of the 16 texts is divided by each of them, itself, "0" and "abc" included, at five scales.
// Rounding to a scale looks at the digit after it, so a quotient cut after 18 places still decides
// 17 places correctly, while at 18 the deciding digit would be gone. With 100 / 1.16 =
// 86.206896551724..., nine places give 86.206896552 from either form.
TEST(PricingArithmeticTest, QuotientAtAScaleMatchesTheQuotientCutAfterEighteenPlaces) {
    // 0.0000000005 and 0.000000000499999999999 sit on the half step of nine places and just below
    // it: divided by 1 at scale 9 the first rounds up to 0.000000001 and the second down to 0, so
    // a stray early rounding shows.
    const std::vector<std::string> texts = {"1",
                                            "3",
                                            "7",
                                            "100",
                                            "0.0000000005",
                                            "1.16",
                                            "2.5",
                                            "10.99",
                                            "-41.75",
                                            "1.0000000005",
                                            "333.333333333",
                                            "0",
                                            "abc",
                                            "1e3",
                                            "0.000000000499999999999",
                                            "86.206896551724137931"};
    for (const auto& a : texts)
        for (const auto& b : texts)
            for (const int scale : {0, 2, 9, 11, 17}) {
                SCOPED_TRACE(a + " / " + b + " at " + std::to_string(scale));
                EXPECT_EQ(pricing::divideAt(a, b, scale),
                          core_module::CalculatorCore(pricingQuotient(a, b), scale).raw());
            }
}

TEST(PricingArithmeticTest, NetAmountsAndRateFractions) {
    EXPECT_EQ(pricing::rateFraction("16"), "0.16");
    // The percentage becomes 0.07123456789 and is rounded, not cut, at nine places: the tenth
    // digit 8 lifts the last 7 to 8.
    EXPECT_EQ(pricing::rateFraction("7.123456789"), "0.071234568");
    EXPECT_EQ(pricing::onePlusRateFraction("16"), "1.16");
    EXPECT_EQ(pricing::onePlusRateFraction("16"), "1.16");  // from the rates already seen
    // A rate that does not read as a number counts as zero, so the divisor stays 1 and leaves the
    // amount as it is.
    EXPECT_EQ(pricing::onePlusRateFraction("x"), "1");
    EXPECT_EQ(pricing::netAt9("100", "16"), "86.206896552");
    EXPECT_EQ(pricing::netAt9("100", "0"), "100");
}

}  // namespace
}  // namespace data_module

namespace data_module {
namespace {

// Quotients cut after 18 places come back as texts of 20 to 38 digits, which the calculator reads
// on its fast path; they must read as exactly as through the general reader (exponent form).
TEST(PricingArithmeticTest, LongPlainTextsReadExactly) {
    const char* texts[] = {
        "86.206896551724137931",
        "-0.416666666666666666666666666666666666",
        "12345678901234567890123456789012345678",
        "99999999999999999999999999999999999999",
        "0.00000000000000000000000000000000000001",
        "123456789012345678901234567890123456789",  // 39 digits: beyond the machine mantissa
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // An exponent of zero leaves the value alone and changes only the form of the text, so a
        // difference between the two results comes from the reading.
        const std::string viaExponent = std::string(text) + "e0";
        // The exact text shows each digit read; the nine-place comparison after it checks that
        // rounding starts from the same digits.
        EXPECT_EQ(core_module::CalculatorCore(text).exactText(),
                  core_module::CalculatorCore(viaExponent).exactText());
        EXPECT_EQ(core_module::CalculatorCore(text, 9).raw(),
                  core_module::CalculatorCore(viaExponent, 9).raw());
    }
    EXPECT_EQ(core_module::CalculatorCore("86.206896551724137931", 9).raw(), "86.206896552");
    // An exact half rounds away from zero.
    EXPECT_EQ(core_module::CalculatorCore("0.0000000005", 9).raw(), "0.000000001");
    // Just short of the half, a negative amount rounds to zero and must lose its sign: "0", not
    // "-0".
    EXPECT_EQ(core_module::CalculatorCore("-0.00000000049999999999999", 9).raw(), "0");
    // The half carries the whole part from 2^64 - 1 to 2^64, one more than an unsigned 64-bit
    // integer can hold.
    EXPECT_EQ(core_module::CalculatorCore("18446744073709551615.5", 0).raw(), "18446744073709551616");
}

}  // namespace
}  // namespace data_module

namespace data_module {
namespace {

using core_module::CalculatorCore;

// The pricing steps as they were written on the calculator: every operand read from text and
// every result written back. The number forms must give the same texts.
std::string chainQuotient(const std::string& a, const std::string& b) {
    // Operands that cannot be read become zero here instead of failing, so every pair of texts has
    // a quotient to compare.
    const auto x = core_module::parseDecimalOrZero(a), y = core_module::parseDecimalOrZero(b);
    const auto q = core_module::divideDecimal(x, y);
    std::string text = core_module::decimalText(q);
    // Multiplying back tells whether the quotient is exact. An exact one keeps all its places,
    // even beyond 18: a text with more than 18 decimals divided by 1 comes back whole. Only an
    // inexact quotient goes on to the cut, and a zero divisor leaves before it.
    if (core_module::isZero(y) || core_module::compare(q * y, x) == 0) return text;
    const auto point = text.find('.');
    if (point == std::string::npos || text.size() - point - 1 <= 18) return text;
    // The kept length is the whole part, the point and 18 digits, dropped without rounding: 1 / 3
    // has its point at index 1, so 20 characters stay, "0." and 18 threes.
    text.resize(point + 19);
    while (text.back() == '0') text.pop_back();
    // Stripping zeros stops at the point at the latest, so zeros of the whole part survive: "100."
    // becomes "100", not "1".
    if (text.back() == '.') text.pop_back();
    // A negative quotient whose first 18 places are all zero has been stripped down to "-0", which
    // must read as plain zero.
    return text == "-0" ? "0" : text;
}

std::string chainDivideAt(const std::string& a, const std::string& b, int scale) {
    // Below 18 places the early cut cannot change the rounding, so the calculator divides
    // directly. From 18 on the cut is visible, and an inexact quotient shows no more than 18
    // places even at scale 24.
    if (scale < 18) return CalculatorCore(a, scale).divide(b).raw();
    return CalculatorCore(chainQuotient(a, b), scale).raw();
}

std::string chainNetAt9(const std::string& amount, const std::string& rate) {
    // The rate is a percentage, and its fraction is rounded to nine places before one is added.
    // That order affects the result: 7.123456789 gives the divisor 1.071234568, not 1.07123456789.
    const std::string fraction = CalculatorCore(rate, 9).multiply("0.01").raw();
    return chainDivideAt(amount, CalculatorCore("1", 9).add(fraction).exactText(), 9);
}

// Prices, quantities, rates and factors as carts hold them, and the texts at the edges: signs,
// exponents, long quotients, mantissas beyond 128 bits, unreadable texts.
std::vector<std::string> pricingTexts() {
    // "1.160000000" equals 1.16 in value but not in text, so a form that passes its operand
    // through unread would keep the zeros and differ.
    std::vector<std::string> texts = {"0",
                                      "1",
                                      "-1",
                                      "100",
                                      "0.01",
                                      "16",
                                      "18.5",
                                      "29.99",
                                      "",
                                      "abc",
                                      "1e3",
                                      "-2.5e-3",
                                      "0.0000000005",
                                      "86.206896551724137931",
                                      "123456789012345678901234567890123456789",
                                      "-0.000000000499999999999",
                                      "1.160000000"};
    // The seed is fixed, so a failing pair comes up again on the next run with the same standard
    // library.
    std::mt19937 random(127);
    std::uniform_int_distribution<int> whole(0, 99999), fraction(0, 999999999), places(0, 9);
    for (int i = 0; i < 24; ++i) {
        std::string fractionDigits = std::to_string(fraction(random));
        fractionDigits.resize(static_cast<std::size_t>(places(random)));
        // Every fifth drawn text, starting with the first, is negative: 5 of the 24.
        std::string text = (i % 5 == 0 ? "-" : "") + std::to_string(whole(random));
        if (!fractionDigits.empty()) text += "." + fractionDigits;
        texts.push_back(text);
    }
    return texts;
}

// The 17 listed and 24 drawn texts make 41 x 41 ordered pairs. Order matters for subtraction,
// division and net amounts, so both directions are run.
TEST(PricingArithmeticTest, NumberFormsGiveTheTextsOfTheCalculatorChain) {
    const auto texts = pricingTexts();
    for (const auto& a : texts)
        for (const auto& b : texts) {
            SCOPED_TRACE("'" + a + "', '" + b + "'");
            EXPECT_EQ(pricingQuotient(a, b), chainQuotient(a, b));
            EXPECT_EQ(pricing::netAt9(a, b), chainNetAt9(a, b));
            // 18 and 24 take the branch of chainDivideAt that goes through the cut quotient; the
            // smaller scales take the direct one.
            for (const int scale : {0, 2, 9, 11, 18, 24}) {
                EXPECT_EQ(pricing::atScale(a, scale), CalculatorCore(a, scale).raw());
                EXPECT_EQ(pricing::addAt(a, b, scale), CalculatorCore(a, scale).add(b).raw());
                EXPECT_EQ(pricing::subtractAt(a, b, scale), CalculatorCore(a, scale).subtract(b).raw());
                EXPECT_EQ(pricing::multiplyAt(a, b, scale), CalculatorCore(a, scale).multiply(b).raw());
                // The third factor turns a percentage into a fraction within one call: 29.99 x
                // 18.5 x 0.01 = 5.54815, which is 5.55 at two places.
                EXPECT_EQ(pricing::multiplyAt(a, b, "0.01", scale),
                          CalculatorCore(a, scale).multiply(b).multiply("0.01").raw());
                EXPECT_EQ(pricing::divideAt(a, b, scale), chainDivideAt(a, b, scale));
            }
        }
}

// A whole quantity multiplies as a whole number, a part of one at its four places: the same
// products and roundings either way, at the edges of the exact range too.
TEST(PricingArithmeticTest, ValueTimesQuantityGivesTheCalculatorsProduct) {
    using core_module::QuantityElement;
    // Quantities are counted in ten-thousandths: 10000 is one, 12345 is 1.2345 and -5 is -0.0005.
    // The last three reach 2^53, up to which a double holds every integer exactly.
    constexpr int64_t kCases[] = {0,
                                  10000,
                                  20000,
                                  -30000,
                                  12345,
                                  -5,
                                  9990000,
                                  (int64_t(1) << 53) - 10000,
                                  -((int64_t(1) << 53) - 10000),
                                  int64_t(1) << 53};
    // Nine decimals at most in a price and four in a quantity make at most 13 in the product, so
    // scales 13 and 24 have nothing to round while 0, 2 and 9 do.
    const std::string values[] = {"29.990000001", "-0.000000005", "1234567.123456789", "0.5"};
    for (const int64_t value : kCases) {
        const QuantityElement quantity{value, false};
        for (const auto& price : values) {
            SCOPED_TRACE(quantity.toJson() + " x " + price);
            // One product serves all the scales, so it must not be rounded beforehand; rounding
            // belongs to the reading at each scale.
            const core_module::Decimal product = pricing::timesQuantity(pricing::amountOf(price), quantity);
            for (const int scale : {0, 2, 9, 13, 24})
                EXPECT_EQ(pricing::textAt(product, scale),
                          CalculatorCore(price, scale).multiply(quantity.toJson()).raw());
        }
    }
}

// The tax split of a gross amount as it was written on the calculator.
TaxGroupFinanceData chainGrossSplit(const std::vector<std::string>& rates, int p, const std::string& discount,
                                    const std::string& gross) {
    // The net is rounded to p before any tax is worked out, and the final split adds up to this
    // figure: 10.99 less 1.099 is 9.891, so 9.89 at two places.
    const std::string net = CalculatorCore(gross, p).subtract(discount).raw();
    CalculatorCore rateSum("0", p);
    for (const auto& rate : rates) rateSum.add(rate);
    // The sum of the rates is passed on in its exact text. At p = 0 a rounded sum would turn 7.5 +
    // 2.25 + 0.125 = 9.875 into 10 and shift the divisor from 1.09875 to 1.1.
    const std::string divisor = CalculatorCore(rateSum.exactText(), p).divide("100").add("1").exactText();
    const std::string base = chainQuotient(net, divisor);
    std::vector<std::string> taxes;
    std::string taxAmount = "0";
    for (const auto& rate : rates) {
        // Each tax is rounded alone and the total adds the rounded parts. For a net of 9.89 with
        // rates 9 and 9 the base is 8.38135..., each tax 0.75 and the total 1.50, whereas 18
        // percent taken at once would give 1.51.
        taxes.push_back(CalculatorCore(base, p).multiply(rate).divide("100").raw());
        taxAmount = CalculatorCore(taxAmount, p).add(taxes.back()).raw();
    }
    // The taxable amount is what the taxes leave of the net, not the rounded base: 9.89 - 1.50 =
    // 8.39, though the base alone rounds to 8.38. Taxable amount and tax therefore add up to the
    // net.
    TaxGroupFinanceData result{.grossAmount = core_module::roundDecimalText(gross, p),
                               .discountAmount = core_module::roundDecimalText(discount, p),
                               .taxableAmount = CalculatorCore(net, p).subtract(taxAmount).raw(),
                               .taxAmount = taxAmount};
    // Every rate applies to the same base, so each component repeats the full taxable amount
    // rather than a share of it.
    for (auto& tax : taxes) result.components.push_back({result.taxableAmount, std::move(tax)});
    return result;
}

TEST(PricingArithmeticTest, GrossTaxSplitGivesTheTextsOfTheCalculatorChain) {
    // The zero rate makes the divisor 1, and the sets with several rates show whether taxes are
    // rounded one by one before they are summed.
    const std::vector<std::vector<std::string>> rateSets = {
        {"16"}, {"9", "9"}, {"0"}, {"7.5", "2.25", "0.125"}, {"12.345678901"}};
    // The discount comes first in each pair. 0.5 on 0.5 leaves a net of zero, and 0.004 on 0.01
    // leaves 0.006, which is 0.01 at two places and 0 at none.
    const std::vector<std::pair<std::string, std::string>> amounts = {
        {"0", "10.99"}, {"1.099", "10.99"}, {"0", "0"},        {"33.333333333", "100"},
        {"0.5", "0.5"}, {"2", "1234.5678"}, {"0.004", "0.01"}, {"17.123456789", "99999.999999999"}};
    for (const auto& rates : rateSets)
        for (const auto& [discount, gross] : amounts)
            for (const int p : {0, 2, 3, 8}) {
                SCOPED_TRACE(rates.front() + " on " + gross + " less " + discount + " at " +
                             std::to_string(p));
                const auto split = AlgorithmUtils::splitTaxGroupFromGross(rates, p, discount, gross);
                // Stops here on a failure, since the lines below read the right side.
                ASSERT_TRUE(split.isRight());
                const auto expected = chainGrossSplit(rates, p, discount, gross);
                EXPECT_EQ(split.right().grossAmount, expected.grossAmount);
                EXPECT_EQ(split.right().discountAmount, expected.discountAmount);
                EXPECT_EQ(split.right().taxableAmount, expected.taxableAmount);
                EXPECT_EQ(split.right().taxAmount, expected.taxAmount);
                // The counts must agree before the loop indexes both lists.
                ASSERT_EQ(split.right().components.size(), expected.components.size());
                for (std::size_t i = 0; i < expected.components.size(); ++i) {
                    EXPECT_EQ(split.right().components[i].taxableAmount,
                              expected.components[i].taxableAmount);
                    EXPECT_EQ(split.right().components[i].taxAmount, expected.components[i].taxAmount);
                }
            }
}

}  // namespace
}  // namespace data_module
