/*
 * Checks a decimal quantity kept as a 64-bit count of ten-thousandths, so 1.5 is stored as 15000,
 * beside one flag for "no figure" and one for "out of range". Texts, numbers and JSON values enter
 * through from(), pass through the operators and comparisons, and leave as text through toJson()
 * or as a whole number through toInt(). The two flags behave differently: a null operand counts as
 * zero and its trace is gone from the result, while an out-of-range operand marks every result
 * built on it. The last part checks a validated value that is either an error or the accepted
 * text.
 */
#include "core_base/src/value_object/quantity_element.h"
#include "core_base/src/value_object/value_object.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <limits>

using core_module::QuantityElement;

namespace {

TEST(QuantityElementTest, ConversionFromTexts) {
    struct Case {
        const char* input;
        int64_t value;
        bool isNull;
        const char* text;
        // Rows that leave this out get false, so only the out-of-range rows spell it out.
        bool outOfRange = false;
    };
    // Three outcomes are told apart: a figure, a text that is no number (null, read as "0"), and a
    // number too large (out of range). The value is 0 in both of the latter, so the flags must be
    // checked too. The limit comes from the scaling: 900000000000000 times 10,000 is 9e18 and fits
    // below about 9.22e18, while 1e15 becomes 1e19 and does not.
    const Case cases[] = {
        {"1.23456", 12346, false, "1.2346"},
        {"-1.23455", -12346, false, "-1.2346"},  // exact half in double: away from zero
        {"0.09255", 925, false, "0.0925"},       // its double times 10,000 lies just below the half
        {"  2 ", 20000, false, "2"},
        {"0.00005", 1, false, "0.0001"},
        {"-0.00005", -1, false, "-0.0001"},
        {"0.00004", 0, false, "0"},
        {"1e3", 10000000, false, "1000"},
        {"-.5", -5000, false, "-0.5"},
        {"+7.", 70000, false, "7"},
        {"NaN", 0, false, "0"},
        {"abc", 0, true, "0"},
        {"", 0, true, "0"},
        {"1,5", 0, true, "0"},
        {"0x10", 0, true, "0"},
        {"1e", 0, true, "0"},
        {".", 0, true, "0"},
        {"922337203685477.5807", 0, false, nullptr, true},  // just past: its double rounds up
        {"900000000000000", 9000000000000000000, false, "900000000000000"},
        {"-900000000000000", -9000000000000000000, false, "-900000000000000"},
        // past the range: neither wrapped nor saturated
        {"1e15", 0, false, nullptr, true},
        {"1e20", 0, false, nullptr, true},
        {"1e400", 0, false, nullptr, true},
        {"Infinity", 0, false, nullptr, true},
        {"-1e300", 0, false, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const auto q = QuantityElement::from(c.input);
        EXPECT_EQ(q.value, c.value);
        EXPECT_EQ(q.isNull, c.isNull);
        EXPECT_EQ(q.outOfRange, c.outOfRange);
        // out of range it reads as no figure, never as "0"
        EXPECT_EQ(q.toJson(), c.text ? c.text : "");
    }
    EXPECT_TRUE(QuantityElement::from(std::nullopt).isNull);
    // A bool is not taken as the number 1, although C++ would convert it silently.
    EXPECT_TRUE(QuantityElement::from(true).isNull);
    EXPECT_EQ(QuantityElement::from(1.5).value, 15000);
    EXPECT_EQ(QuantityElement::from(3).value, 30000);
    EXPECT_EQ(QuantityElement::from(QString("0.0001")).value, 1);
}

TEST(QuantityElementTest, AWholeNumberReadsAsItsDoubleDoes) {
    // whole numbers skip the double where it holds them exactly: on both sides of that edge and
    // past it, each reads as its double
    const int64_t kEdge = QuantityElement::kExactWhole;
    // Holds both neighbours of the edge in both signs, 2^53, from where a double can no longer
    // hold every whole number, and the two ends of the type. Numbers as large as the last three
    // are out of range once scaled, and both ways must agree on that as well.
    const int64_t kNumbers[] = {0,
                                1,
                                -1,
                                4,
                                kEdge - 1,
                                kEdge,
                                kEdge + 1,
                                -kEdge,
                                -kEdge - 1,
                                int64_t{1} << 53,
                                std::numeric_limits<int64_t>::max(),
                                std::numeric_limits<int64_t>::min()};
    for (const int64_t n : kNumbers) {
        SCOPED_TRACE(n);
        // The argument's type picks the way taken: int64_t here, double on the next line. The cast
        // is what makes the second one go through the double.
        const QuantityElement exact = QuantityElement::from(n);
        const QuantityElement throughDouble = QuantityElement::from(static_cast<double>(n));
        EXPECT_EQ(exact.value, throughDouble.value);
        EXPECT_EQ(exact.isNull, throughDouble.isNull);
        EXPECT_EQ(exact.outOfRange, throughDouble.outOfRange);
    }
    EXPECT_EQ(QuantityElement::from(3).value, 30000);
    // Read as a signed number this would be -1 and give a plausible -10000. The flag shows that it
    // is not wrapped on the way in.
    EXPECT_EQ(QuantityElement::from(std::numeric_limits<uint64_t>::max()).outOfRange, true);
}

TEST(QuantityElementTest, ConversionFromJson) {
    using nlohmann::ordered_json;
    // JSON numbers and texts follow the same scaling as plain ones. JSON null and an array hold no
    // figure and give null, not zero.
    EXPECT_EQ(QuantityElement::from(ordered_json(2)).value, 20000);
    EXPECT_EQ(QuantityElement::from(ordered_json(0.25)).value, 2500);
    EXPECT_EQ(QuantityElement::from(ordered_json("1.5")).value, 15000);
    EXPECT_TRUE(QuantityElement::from(ordered_json(nullptr)).isNull);
    EXPECT_TRUE(QuantityElement::from(ordered_json::array()).isNull);
}

TEST(QuantityElementTest, Arithmetic) {
    const auto q = [](const char* t) { return QuantityElement::from(t); };
    EXPECT_EQ((q("1.5") * "2").value, 30000);
    // In stored units this is 1 * 1 / 10,000 = 0.0001, which rounds to 0. The next line has 1 *
    // 5000 / 10,000 = 0.5, exactly half, and goes up to 1.
    EXPECT_EQ((q("0.0001") * q("0.0001")).value, 0);
    EXPECT_EQ((q("0.0001") * "0.5").value, 1);  // 0.00005 rounds away from zero
    EXPECT_EQ((q("-0.0001") * "0.5").value, -1);
    // 10000 / 3 is 3333.33 and rounds down; 20000 / 3 is 6666.67 and rounds up to 6667. The
    // negative case mirrors it.
    EXPECT_EQ((q("1") / 3).toJson(), "0.3333");
    EXPECT_EQ((q("2") / 3).toJson(), "0.6667");
    EXPECT_EQ((q("-2") / 3).toJson(), "-0.6667");
    // Dividing by zero gives a plain 0: no trap, and no null even when the dividend was null.
    EXPECT_EQ((q("7.5") / 0).value, 0);
    EXPECT_FALSE((q("abc") / 0).isNull);
    EXPECT_EQ((q("1.1") + "2.2").toJson(), "3.3");
    EXPECT_EQ((q("1") - q("abc")).value, 10000);
    EXPECT_FALSE((q("abc") + q("abc")).isNull);  // results are never null
    // a product beyond 64 bits before scaling still gives the scaled result
    EXPECT_EQ((q("900000") * "900000").value, 8100000000000000LL);
}

TEST(QuantityElementTest, AResultPastTheRangeStaysOutOfRangeThroughLaterOperations) {
    const auto q = [](const char* t) { return QuantityElement::from(t); };
    // This constructor takes stored units, not a decimal figure, so these two are the very ends of
    // the range and one unit more is already too far.
    const QuantityElement top(std::numeric_limits<int64_t>::max(), false);
    const QuantityElement bottom(std::numeric_limits<int64_t>::min(), false);
    struct Case {
        const char* name;
        QuantityElement result;
    };
    // bottom / -1 would be 2^63, one more than the largest value. The last three rows show that
    // the flag stays even where plain arithmetic would give 0, as in a number minus itself or
    // times 0.
    const Case beyond[] = {
        {"1e15 + 1e15", q("1e15") + q("1e15")},
        {"top + 0.0001", top + q("0.0001")},
        {"bottom - 0.0001", bottom - q("0.0001")},
        {"top - bottom", top - bottom},
        {"900000000 * 900000000", q("900000000") * "900000000"},
        {"bottom / -1", bottom / -1},
        {"out of range - itself", q("1e20") - q("1e20")},
        {"out of range * 0", q("1e20") * 0},
        {"0 + out of range", q("0") + "1e20"},
    };
    for (const auto& c : beyond) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.result.outOfRange);
        EXPECT_EQ(c.result.value, 0);
    }
    // The stored sum is 5e18 + 4e18 = 9e18, still in range: being large is not enough to set the
    // flag.
    const auto sum = q("500000000000000") + q("400000000000000");
    EXPECT_FALSE(sum.outOfRange);
    EXPECT_EQ(sum.toJson(), "900000000000000");
    EXPECT_FALSE((top - q("0.0001")).outOfRange);
}

TEST(QuantityElementTest, ComparisonsAndIntegerPart) {
    const auto half = QuantityElement::from("0.5");
    // "abc" becomes null and compares as zero, so 0.5 is greater than it.
    EXPECT_TRUE(half > "abc");
    EXPECT_FALSE(half <= "abc");
    EXPECT_TRUE(half < 1);
    EXPECT_EQ(half.compareTo(QuantityElement::from("0.5")), 0);
    EXPECT_EQ(half.compareTo(QuantityElement::from("0.6")), -1);
    EXPECT_EQ(half.compareTo(QuantityElement::from("-1")), 1);
    // The fraction is cut off towards zero, not rounded: 2.9999 gives 2, and -2.9999 gives -2
    // where rounding down would give -3.
    EXPECT_EQ(QuantityElement(29999, false).toInt(), 2);
    EXPECT_EQ(QuantityElement(-29999, false).toInt(), -2);
}

TEST(QuantityElementTest, TextForm) {
    // Trailing zeros go from the fraction only: 15000 gives "1.5", but 1000000 keeps the zeros of
    // "100". For -5000 the whole part is 0 and carries no sign, so the minus has to be written
    // separately.
    const std::pair<int64_t, const char*> cases[] = {
        {15000, "1.5"}, {0, "0"},      {-5000, "-0.5"}, {123456789, "12345.6789"}, {120000, "12"},
        {100000, "10"}, {1, "0.0001"}, {-1, "-0.0001"}, {1000000, "100"},
    };
    for (auto [value, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(QuantityElement(value, false).toJson(), text);
    }
}

// Left carries the error and Right the accepted text. The subclass supplies only value();
// isValid() and toString() come from the base and reflect which side it returned. Six characters
// are enough, five are not.
struct PasswordInput : core_module::ValueObject<QString, QString> {
    explicit PasswordInput(QString t) : text(std::move(t)) {}
    core_module::Either<QString, QString> value() const override {
        if (text.size() < 6) return core_module::Left(QString("tooShort"));
        return core_module::Right(text);
    }
    QString text;
};

TEST(ValueObjectTest, ValidityAndText) {
    EXPECT_TRUE(PasswordInput("secret1").isValid());
    EXPECT_EQ(PasswordInput("secret1").toString(), "Value(Right(secret1))");
    EXPECT_FALSE(PasswordInput("abc").isValid());
    EXPECT_EQ(PasswordInput("abc").toString(), "Value(Left(tooShort))");
}

}  // namespace
