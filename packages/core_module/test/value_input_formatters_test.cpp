#include "core_module/src/helper/text_input_formatters.h"

#include <gtest/gtest.h>

using namespace core_module;

namespace {

TextEditingValue typedInto(const std::vector<InputFormatter>& formatters, const QString& before,
                           const QString& after) {
    return applyInputFormatters(formatters, TextEditingValue::atEnd(before), TextEditingValue::atEnd(after));
}

}  // namespace

TEST(TextInputFormatters, AmountsKeepTheirShapeOrTheOldText) {
    struct Case {
        int decimals;
        bool minus;
        const char* before;
        const char* after;
        const char* kept;
    };
    const Case cases[] = {
        {2, false, "12", "12.5", "12.5"},
        {2, false, "12.50", "12.505", "12.50"},
        {2, false, "", "-", ""},
        {2, true, "", "-", "-"},
        {2, false, "123456789", "1234567890", "123456789"},
        {0, false, "12", "12.", "12"},
        {2, false, "5", "", ""},
        {2, false, "1", "1a", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
        const AmountTextInputFormatter f{.decimalDigits = c.decimals, .allowMinus = c.minus};
        EXPECT_EQ(typedInto({f}, c.before, c.after).text, c.kept);
    }
}

TEST(TextInputFormatters, MaxNumLimitTurnsALargerNumberIntoTheLimit) {
    struct Case {
        const char* limit;
        const char* after;
        const char* kept;
    };
    const Case cases[] = {{"9999", "10000", "9999"}, {"3", "5", "3"},     {"3", "3", "3"},
                          {"3", " 2.5 ", " 2.5 "},   {"3", "abc", "abc"}, {"2.5", "2.50001", "2.5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        const auto kept = typedInto({MaxNumLimitInputFormatter{c.limit}}, "", c.after);
        EXPECT_EQ(kept.text, c.kept);
        EXPECT_EQ(kept.cursor, kept.text.size());
    }
}

TEST(TextInputFormatters, CharacterFiltersDropOtherCharactersAndChainInOrder) {
    EXPECT_EQ(typedInto({digitsOnlyInputFormatter()}, "1", "1.-2a").text, "12");
    EXPECT_EQ(typedInto({decimalInputFormatter()}, "1", "-1.5x").text, "1.5");
    const std::vector<InputFormatter> quantity = {decimalInputFormatter(),
                                                  AmountTextInputFormatter{.decimalDigits = 4},
                                                  MaxNumLimitInputFormatter{"9999"}};
    EXPECT_EQ(typedInto(quantity, "1.2345", "1.23456").text, "1.2345");
    EXPECT_EQ(typedInto(quantity, "1000", "10000").text, "9999");
    EXPECT_EQ(typedInto(quantity, "10", "-10").text, "10");
}
