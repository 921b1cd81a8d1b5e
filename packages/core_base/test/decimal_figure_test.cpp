// A figure holds the number a calculation gave or the text read from outside: what it reads back.
#include "core_base/src/helper/decimal_figure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace core_module {
namespace {

TEST(DecimalFigureTest, ReadsBackItsNumberAsPlainTextAndItsGivenTextAsGiven) {
    struct Case {
        DecimalFigure figure;
        const char* text;
        const char* numberText;
    };
    const Decimal past128Bits =
        detail::widened(parseDecimalOrZero("123456789012345678901234567890123456789012.5"));
    const std::vector<Case> cases = {
        {DecimalFigure(), "0", "0"},
        {DecimalFigure(fixedDecimal(1250, 3)), "1.25", "1.25"},
        {DecimalFigure(fixedDecimal(-5, 9)), "-0.000000005", "-0.000000005"},
        {DecimalFigure(fixedDecimal(Int128(1) << 100, 9)), "1267650600228229401496.703205376",
         "1267650600228229401496.703205376"},
        {DecimalFigure(fixedDecimal(-(Int128(1) << 125), 30)), "-42535295.865117307932921825928971026432",
         "-42535295.865117307932921825928971026432"},
        {DecimalFigure(past128Bits), "123456789012345678901234567890123456789012.5",
         "123456789012345678901234567890123456789012.5"},
        // a text read from outside goes out as it came
        {DecimalFigure("12.50"), "12.50", "12.5"},
        {DecimalFigure("1e3"), "1e3", "1000"},
        {DecimalFigure(""), "", "0"},
        {DecimalFigure("null"), "null", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.figure.text(), c.text);
        EXPECT_EQ(std::string(c.figure), c.text);
        EXPECT_EQ(decimalText(c.figure.number()), c.numberText);
    }
}

TEST(DecimalFigureTest, ANewNumberOrTextReplacesWhatItHeld) {
    DecimalFigure figure("7.10");
    figure = fixedDecimal(3, 1);
    EXPECT_EQ(figure.text(), "0.3");
    figure = std::string("2.000");
    EXPECT_EQ(figure.text(), "2.000");
    figure = fixedDecimal(42, 0);
    EXPECT_EQ(figure.text(), "42");
    DecimalFigure copy = figure;
    figure = fixedDecimal(1, 0);
    EXPECT_EQ(copy.text(), "42");
}

TEST(DecimalFigureTest, FiguresCompareByTheirTexts) {
    EXPECT_EQ(DecimalFigure(fixedDecimal(150, 2)), DecimalFigure(fixedDecimal(15, 1)));
    EXPECT_EQ(DecimalFigure(fixedDecimal(15, 1)), DecimalFigure("1.5"));
    EXPECT_FALSE(DecimalFigure(fixedDecimal(15, 1)) == DecimalFigure("1.50"));
    EXPECT_TRUE(DecimalFigure() == "0");
    EXPECT_TRUE(DecimalFigure(fixedDecimal(5, 0)) == std::string("5"));
}

// Texts up to 16 characters are kept in the figure, longer ones apart: both copy, move and give way
// to a number alike.
TEST(DecimalFigureTest, ShortAndLongTextsCopyMoveAndGiveWay) {
    const Decimal past128Bits =
        detail::widened(parseDecimalOrZero("-123456789012345678901234567890123456789012.5"));
    for (const std::string& text :
         {std::string("1234567890.12345"), std::string("1234567890.123456"), std::string(40, '7')}) {
        SCOPED_TRACE(text);
        DecimalFigure figure(text);
        DecimalFigure copy = figure;
        DecimalFigure assigned(fixedDecimal(5, 1));
        assigned = figure;
        const DecimalFigure& itself = assigned;
        assigned = itself;
        figure = fixedDecimal(-25, 1);
        EXPECT_EQ(copy.text(), text);
        EXPECT_EQ(assigned.text(), text);
        EXPECT_EQ(figure.text(), "-2.5");

        DecimalFigure moved = std::move(copy);
        EXPECT_EQ(moved.text(), text);
        EXPECT_EQ(copy.text(), "0");  // NOLINT: a moved-from figure reads 0
        assigned = std::move(moved);
        EXPECT_EQ(assigned.text(), text);
        EXPECT_EQ(moved.text(), "0");  // NOLINT

        assigned = past128Bits;
        EXPECT_EQ(assigned.text(), "-123456789012345678901234567890123456789012.5");
        assigned = std::string("1.5");
        EXPECT_EQ(decimalText(assigned.number()), "1.5");
        EXPECT_FALSE(assigned.empty());
        assigned = std::string();
        EXPECT_TRUE(assigned.empty());
    }
}

// The figure keeps a scale in 32 bits and marks a given text by the one scale left over: a number
// of any scale still reads as that number, never as a text. A number past the largest scale held
// is written as its text at once; 0 is the one such number with a short text, and writing it counts
// its four billion places, so that is tried once.
TEST(DecimalFigureTest, ANumberOfAnyScaleReadsAsThatNumber) {
    constexpr unsigned long kLargestHeld = 4294967294ul;  // 2^32 - 2
    const DecimalFigure assigned(fixedDecimal(7, kLargestHeld));
    DecimalFigure fixed("12.50");
    fixed.setFixed(-7, kLargestHeld);
    const DecimalFigure copy = fixed;
    struct Case {
        const char* name;
        const DecimalFigure& figure;
        int mantissa;
    };
    for (const Case& c : {Case{"assigned", assigned, 7}, Case{"fixed", fixed, -7}, Case{"copy", copy, -7}}) {
        SCOPED_TRACE(c.name);
        const Decimal number = c.figure.number();
        EXPECT_FALSE(number.big);
        EXPECT_TRUE(number.small == c.mantissa);
        EXPECT_EQ(number.scale, kLargestHeld);
        EXPECT_FALSE(c.figure.empty());
    }

    DecimalFigure past("12.50");
    past.setFixed(0, kLargestHeld + 1);
    EXPECT_EQ(past.text(), "0");
    EXPECT_FALSE(past.empty());
    EXPECT_TRUE(isZero(past.number()));
}

}  // namespace
}  // namespace core_module
