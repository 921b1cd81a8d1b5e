// The pricing steps on decimal texts: a quotient read at up to 17 places is the same whether it
// was first cut after 18 places or not, which lets the quotient skip the detour through text.

#include "data_module/src/helper/pricing_arithmetic.h"
#include "core_base/src/helper/calculator_core.h"
#include "data_module/src/helper/algorithm_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace data_module {
namespace {

TEST(PricingArithmeticTest, QuotientAtAScaleMatchesTheQuotientCutAfterEighteenPlaces) {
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
    EXPECT_EQ(pricing::rateFraction("7.123456789"), "0.071234568");
    EXPECT_EQ(pricing::onePlusRateFraction("16"), "1.16");
    EXPECT_EQ(pricing::onePlusRateFraction("16"), "1.16");  // from the rates already seen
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
        const std::string viaExponent = std::string(text) + "e0";
        EXPECT_EQ(core_module::CalculatorCore(text).exactText(),
                  core_module::CalculatorCore(viaExponent).exactText());
        EXPECT_EQ(core_module::CalculatorCore(text, 9).raw(),
                  core_module::CalculatorCore(viaExponent, 9).raw());
    }
    EXPECT_EQ(core_module::CalculatorCore("86.206896551724137931", 9).raw(), "86.206896552");
    EXPECT_EQ(core_module::CalculatorCore("0.0000000005", 9).raw(), "0.000000001");
    EXPECT_EQ(core_module::CalculatorCore("-0.00000000049999999999999", 9).raw(), "0");
    EXPECT_EQ(core_module::CalculatorCore("18446744073709551615.5", 0).raw(), "18446744073709551616");
}

}  // namespace
}  // namespace data_module
