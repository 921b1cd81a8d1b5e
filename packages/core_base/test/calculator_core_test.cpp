/*
 * Checks CalculatorCore and roundDecimalText through the texts they give back. A number is read
 * from text, taken through chained calls or operators, and read again either exact (exactText) or
 * rounded to the scale of its object (raw, moneyText, currencyText). An object made without a
 * scale takes it from the currency symbol held in Config, which the tests share, so the fixture
 * puts that symbol back after each one.
 */
#include "core_base/src/helper/calculator_core.h"
#include "config_module/src/config.h"

#include <gtest/gtest.h>

#include <string>

using core_module::CalculatorCore;
using core_module::roundDecimalText;

namespace {

class CalculatorCoreTest : public ::testing::Test {
protected:
    // The symbol is static state and outlives a test. Left at 3 decimal digits, it would break the
    // later tests that count on a default scale of 2.
    void TearDown() override { config_module::Config::setSymbol({}); }
};

TEST_F(CalculatorCoreTest, ReadingTexts) {
    struct Case {
        std::optional<std::string_view> text;
        const char* exact;
    };
    // A text counts as a whole or not at all: "1,5" gives 0, not the 1 before the comma, and a
    // space at either end also makes it 0. The last case has nine decimals under a default scale
    // of 2, so exactText must ignore the scale.
    const Case cases[] = {
        {"0.1", "0.1"},
        {"1e3", "1000"},
        {"-.5", "-0.5"},
        {"1.50", "1.5"},
        {"+2", "2"},
        {"1E-2", "0.01"},
        {"12.", "12"},
        {"abc", "0"},
        {"", "0"},
        {"null", "0"},
        {std::nullopt, "0"},
        {"1,5", "0"},
        {"1 ", "0"},
        {" 1", "0"},
        {"1e", "0"},
        {"12", "12"},
        {"12.5", "12.5"},
        {".5", "0.5"},
        {"5.", "5"},
        {"-0.50", "-0.5"},
        {"+3", "3"},
        {"1,000", "0"},
        {"-", "0"},
        {".", "0"},
        {"2.5E-2", "0.025"},
        {"1e999999999", "0"},  // an exponent no amount has: unreadable, not a memory bomb
        {"123456789012345678901234567890.123456789", "123456789012345678901234567890.123456789"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("<none>"));
        EXPECT_EQ(CalculatorCore(c.text).exactText(), c.exact);
    }
}

TEST_F(CalculatorCoreTest, ExactChains) {
    EXPECT_EQ(CalculatorCore("0.1").add("0.2").exactText(), "0.3");
    EXPECT_EQ(CalculatorCore("10").subtract("0.01").exactText(), "9.99");
    EXPECT_EQ(CalculatorCore("1.25").multiply("1.25").exactText(), "1.5625");
    EXPECT_EQ(CalculatorCore("100", 9).multiply("16").divide("100").exactText(), "16");
    EXPECT_EQ(CalculatorCore("1").divide("3").exactText(), "0.333333333333333333333333333333333333");
    // Cut toward zero at 36 places; rounding would end in 7.
    EXPECT_EQ(CalculatorCore("-2").divide("3").exactText(), "-0.666666666666666666666666666666666666");
    EXPECT_EQ(CalculatorCore("1").divide("8").exactText(), "0.125");  // terminating: kept whole
    EXPECT_EQ(CalculatorCore("5").divide("0").exactText(), "0");
    // "abc" reads as 0, so this is a division by zero too.
    EXPECT_EQ(CalculatorCore("5").divide("abc").exactText(), "0");
    // the cut quotient is itself exact from then on
    EXPECT_EQ(CalculatorCore("1").divide("3").multiply("3").exactText(),
              "0.999999999999999999999999999999999999");
    CalculatorCore c("2.5");
    c.add("1");
    EXPECT_EQ(c.value(), "2.5");  // the text it was made from
}

TEST_F(CalculatorCoreTest, OperatorsKeepTheLeftScale) {
    const CalculatorCore ten("10", 4), four("4", 1), zero("0", 4);
    const auto q = ten / four;
    EXPECT_EQ(q.scale(), 4);
    EXPECT_EQ(q.exactText(), "2.5");
    EXPECT_EQ(q.raw(), "2.5");
    EXPECT_EQ(q.value(), "2.5");
    const auto byZero = ten / zero;
    EXPECT_EQ(byZero.exactText(), "0");
    EXPECT_EQ(byZero.scale(), 2);  // the default scale, not the left operand's
    EXPECT_EQ((four + ten).scale(), 1);
    // 4 - 10 keeps the order of the operands.
    EXPECT_EQ((four - ten).exactText(), "-6");
    EXPECT_EQ((four * ten).exactText(), "40");
    EXPECT_EQ(ten.exactText(), "10");  // operands unchanged
    EXPECT_TRUE(ten > four);
    EXPECT_TRUE(four <= four);
    EXPECT_FALSE(ten <= four);
}

TEST_F(CalculatorCoreTest, RoundingHalvesAwayFromZero) {
    struct Case {
        const char* text;
        int places;
        const char* rounded;
    };
    // "2.3449" is rounded once from all its digits; going through 2.345 first would give 2.35.
    // Places below 0 act as 0: "1234.5" at -1 gives 1235, not 1230. A negative number that rounds
    // to nothing loses its sign.
    const Case cases[] = {
        {"2.005", 2, "2.01"},
        {"-2.005", 2, "-2.01"},
        {"2.000", 2, "2"},
        {"2.345", 2, "2.35"},
        {"-2.345", 2, "-2.35"},
        {"2.3449", 2, "2.34"},
        {"2.5", 0, "3"},
        {"-2.5", 0, "-3"},
        {"-0.004", 2, "0"},
        {"0.09255", 4, "0.0926"},
        {"1234.5", -1, "1235"},
        {"abc", 2, "0"},
        {"0.999999999999999999999999999999999999", 8, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " @" + std::to_string(c.places));
        EXPECT_EQ(roundDecimalText(c.text, c.places), c.rounded);
        EXPECT_EQ(CalculatorCore(c.text, c.places).raw(), c.rounded);
    }
}

TEST_F(CalculatorCoreTest, DefaultScaleFollowsTheCurrency) {
    EXPECT_EQ(CalculatorCore("1").scale(), 2);
    EXPECT_EQ(roundDecimalText("1.005"), "1.01");
    // Must be made before the symbol changes, since the scale is fixed at construction.
    const CalculatorCore before("1.23456");
    config_module::Config::setSymbol(config_module::SymbolConfig::from({.decimalDigits = 3}));
    EXPECT_EQ(CalculatorCore("1").scale(), 3);
    EXPECT_EQ(roundDecimalText("1.23456"), "1.235");
    EXPECT_EQ(before.raw(), "1.23");  // made before the change: keeps its scale
}

TEST_F(CalculatorCoreTest, MoneyTextsUseTheScale) {
    config_module::Config::setSymbol(config_module::SymbolConfig::from({.currencySymbol = "KSh"}));
    // Unlike raw(), money texts pad with zeros up to the scale.
    EXPECT_EQ(CalculatorCore("1234.5", 3).moneyText(), "1,234.500");
    EXPECT_EQ(CalculatorCore("1234.5").currencyText(), "KSh1,234.50");
}

}  // namespace
