/*
 * Checks the conversions between doubles and their text from both sides: numberText has to write
 * the fewest digits that still name the same double, and parseNumberText has to accept decimal
 * texts and refuse the rest. The first table runs its values through both functions, so a written
 * form the parser can't read fails there too. The second table feeds the parser alone with blanks,
 * signs, extreme exponents and malformed texts.
 */
#include "data_module/src/helper/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace data_module {
namespace {

TEST(NumberTextTest, ShortestDigitsInPlainOrExponentNotation) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {12, "12.0"},
        {12.5, "12.5"},
        {0, "0.0"},
        {-0.0, "-0.0"},  // reads back to the same double, sign included
        {1e-7, "1e-7"},
        {1e21, "1e+21"},
        {10, "10.0"},
        {9.5, "9.5"},
        {100, "100.0"},
        {9.9, "9.9"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-12.25, "-12.25"},
        // the edges of plain notation: 1e-6 is plain, anything below it has an exponent
        {1e-6, "0.000001"},
        {1.5e-6, "0.0000015"},
        {9.99e-7, "9.99e-7"},
        {-2.5e-7, "-2.5e-7"},
        {123456789012345680000.0, "123456789012345680000.0"},
        {1.5e21, "1.5e+21"},
        {1e100, "1e+100"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = numberText(c.value);
        EXPECT_EQ(text, c.text);
        // every text reads back to the value it came from
        const auto back = parseNumberText(text);
        ASSERT_TRUE(back.has_value());
        // NaN is unequal even to itself, so the EXPECT_EQ below would fail on a correct round
        // trip.
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(*back));
        } else {
            EXPECT_EQ(*back, c.value);
            // -0.0 == 0.0 holds, so only the sign bit shows a "-0.0" that came back as 0.0.
            EXPECT_EQ(std::signbit(*back), std::signbit(c.value));
        }
    }
}

TEST(NumberTextTest, ParsesDecimalTextsAndNothingElse) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // A number out of a double's range is still a number: 1e400 becomes infinity and 1e-400
    // becomes 0, not nullopt.
    const Case cases[] = {
        {"12.5", 12.5},
        {"  7 ", 7},
        {"\t-3.25\n", -3.25},
        {"+4", 4},
        {".5", 0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"2.5E-2", 0.025},
        {"1e400", HUGE_VAL},
        {"1e-400", 0},
        {"Infinity", HUGE_VAL},
        {"-Infinity", -HUGE_VAL},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1,5", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1e", std::nullopt},
        {".", std::nullopt},
        {"--1", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        EXPECT_EQ(parseNumberText(c.text), c.value);
    }
    // NaN can't be a row of the table, since comparing two optionals that hold NaN gives false.
    EXPECT_TRUE(std::isnan(*parseNumberText(" NaN ")));
}

}  // namespace
}  // namespace data_module
