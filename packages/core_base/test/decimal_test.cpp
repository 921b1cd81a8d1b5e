#include "core_base/src/helper/decimal.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace core_module {
namespace {

// The same operation once on machine mantissas and once forced through GMP.
struct Operation {
    const char* name;
    std::function<Decimal(const Decimal&, const Decimal&)> apply;
};

const Operation kOperations[] = {
    {"+", [](const Decimal& a, const Decimal& b) { return a + b; }},
    {"-", [](const Decimal& a, const Decimal& b) { return a - b; }},
    {"*", [](const Decimal& a, const Decimal& b) { return a * b; }},
    {"/", [](const Decimal& a, const Decimal& b) { return divideDecimal(a, b); }},
};

constexpr int kRoundings[] = {0, 2, 9, 36};

// Both results print alike, exactly and rounded (the rounding of the general one also on GMP).
void expectSameNumber(const Decimal& fast, const Decimal& general) {
    EXPECT_EQ(decimalText(fast), decimalText(general));
    // written over a field's old text, short or long, it is the same text
    for (std::string field : {std::string("0"), std::string(48, 'x')}) {
        assignDecimalText(field, fast);
        EXPECT_EQ(field, decimalText(general));
    }
    for (const int places : kRoundings) {
        SCOPED_TRACE(places);
        EXPECT_EQ(roundedDecimalText(fast, places), roundedDecimalText(detail::widened(general), places));
    }
}

void expectPathsAgree(const std::string& aText, const std::string& bText) {
    SCOPED_TRACE(aText + " , " + bText);
    const Decimal a = parseDecimalOrZero(aText), b = parseDecimalOrZero(bText);
    const Decimal wideA = detail::widened(a), wideB = detail::widened(b);
    expectSameNumber(a, wideA);
    EXPECT_EQ(compare(a, b), compare(wideA, wideB));
    EXPECT_EQ(isZero(a), isZero(wideA));
    EXPECT_EQ(signOf(a), compare(a, Decimal{}));
    EXPECT_EQ(signOf(wideA), compare(a, Decimal{}));
    for (const auto& op : kOperations) {
        SCOPED_TRACE(op.name);
        const Decimal fast = op.apply(a, b);
        const Decimal general = op.apply(wideA, wideB);
        expectSameNumber(fast, general);
        // a result fed on: mixes machine and GMP forms in one operation
        expectSameNumber(op.apply(fast, a), op.apply(detail::widened(general), wideA));
    }
}

TEST(DecimalTest, MachineAndGmpPathsAgreeAtTheBoundaries) {
    const std::vector<std::string> texts = {
        "0",
        "1",
        "-1",
        "3",
        "7",
        "0.1",
        "-0.005",
        "12.35",
        "1e20",
        "-2.5e-3",
        "1e38",
        "1e-40",
        "9223372036854775807",
        "9223372036854775808",
        "-9223372036854775808",  // 2^63
        "9999999999999999999",
        "10000000000000000000",  // 19 / 20 digits
        "18446744073709551615",
        "18446744073709551616",  // 2^64
        "99999999999999999999999999999999999999",
        "-99999999999999999999999999999999999999",  // 38 digits
        "170141183460469231731687303715884105727",
        "-170141183460469231731687303715884105727",  // 2^127 - 1
        "170141183460469231731687303715884105728",
        "-170141183460469231731687303715884105728",  // 2^127
        "1.70141183460469231731687303715884105727",
        "0.000000000000000000000000000000000001",
        "0.333333333333333333333333333333333333",
        "1099511627776",
        "0.0000000000009094947017729282379150390625",
        "000000000000000000000000000000000000000000012.5",  // leading zeros are not significant
    };
    for (const auto& a : texts) {
        for (const auto& b : texts) {
            expectPathsAgree(a, b);
            if (::testing::Test::HasFailure()) return;
        }
    }
}

// Random mantissas of 1 to 42 digits at 0 to 40 places (some written with an exponent), in pairs.
TEST(DecimalTest, MachineAndGmpPathsAgreeOnRandomNumbers) {
    std::mt19937_64 random(20240305);
    auto number = [&] {
        const int length = 1 + static_cast<int>(random() % 42);
        std::string digits;
        for (int i = 0; i < length; ++i) digits.push_back(static_cast<char>('0' + random() % 10));
        const int places = static_cast<int>(random() % std::min(41, length + 3));
        std::string text = random() % 2 ? "-" : "";
        if (random() % 5 == 0) return text + digits + "e" + std::to_string(-places);
        if (places >= length)
            return text + "0." + std::string(static_cast<std::size_t>(places - length), '0') + digits;
        return text + digits.substr(0, static_cast<std::size_t>(length - places)) + "." +
               digits.substr(static_cast<std::size_t>(length - places));
    };
    for (int i = 0; i < 3000; ++i) {
        expectPathsAgree(number(), number());
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(DecimalTest, ExactResultsWhereTheMachineMantissaRunsOut) {
    struct Case {
        const char* a;
        char op;
        const char* b;
        const char* result;
    };
    const Case cases[] = {
        {"170141183460469231731687303715884105727", '+', "1", "170141183460469231731687303715884105728"},
        {"-170141183460469231731687303715884105727", '-', "1", "-170141183460469231731687303715884105728"},
        {"18446744073709551616", '*', "18446744073709551616", "340282366920938463463374607431768211456"},
        {"1.7", '*', "100000000000000000000000000000000000000", "170000000000000000000000000000000000000"},
        {"99999999999999999999999999999999999999", '+', "0.1", "99999999999999999999999999999999999999.1"},
        // terminating quotients are kept whole, even past 36 places
        {"1", '/', "1099511627776", "0.0000000000009094947017729282379150390625"},
        {"100", '/', "0.0016", "62500"},
        {"-21.98", '/', "-4", "5.495"},
        // others are cut toward zero at 36 places
        {"2", '/', "3", "0.666666666666666666666666666666666666"},
        {"-1", '/', "7", "-0.142857142857142857142857142857142857"},
        {"1000", '/', "3", "333.333333333333333333333333333333333333"},
        {"1", '/', "340282366920938463463374607431768211457", "0"},
        {"0.000000000000000000000000000000000001", '/', "3", "0"},
        {"5", '/', "0", "0"},
        {"0", '/', "7", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.op + " " + c.b);
        const Decimal a = parseDecimalOrZero(c.a), b = parseDecimalOrZero(c.b);
        const Decimal r = c.op == '+'   ? a + b
                          : c.op == '-' ? a - b
                          : c.op == '*' ? a * b
                                        : divideDecimal(a, b);
        EXPECT_EQ(decimalText(r), c.result);
    }
}

// A wide mantissa (2^64 and up) times a narrow one is worked in two machine multiplications: held
// to GMP where the product reaches 2^127, in either order and sign, and at changing scales.
TEST(DecimalTest, ProductsOfAWideAndANarrowMantissaAtTheEdgeOfTheMachineRange) {
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"18446744073709551616", "9223372036854775807"},   // 2^64 (2^63 - 1) = 2^127 - 2^64
        {"18446744073709551616", "9223372036854775808"},   // exactly 2^127: GMP
        {"18446744073709551617", "9223372036854775807"},   // 2^127 - 2^63 - 1
        {"18446744073709551617", "9223372036854775808"},   // just past 2^127
        {"170141183460469231731687303715884105727", "1"},  // the largest that stays
        {"170141183460469231731687303715884105727", "-1"},
        {"85070591730234615865843651857942052864", "2"},  // 2^126 2 = 2^127
        {"85070591730234615865843651857942052863", "2"},  // 2^127 - 2
        {"-85070591730234615865843651857942052863", "-2"},
        {"-85070591730234615865843651857942052863", "2"},
        {"36893488147419103231", "4611686018427387904"},      // (2^65 - 1) 2^62: high part ends at 2^63
        {"18446744073709551615", "18446744073709551615"},     // two narrow factors near 2^128
        {"9223372036854775808", "18446744073709551615"},      // 2^63 (2^64 - 1) fits
        {"13043817825332782212.349171476", "11.8400000000"},  // an 18-place quotient times a rate
        {"0.000000000000000000000000000000000001", "-18446744073709551616.5"},
        {"-1.8446744073709551616e-30", "0.000000000000000002"},
        {"0", "170141183460469231731687303715884105727"},
    };
    for (const auto& [aText, bText] : pairs) {
        for (const bool swapped : {false, true}) {
            const Decimal a = parseDecimalOrZero(swapped ? bText : aText);
            const Decimal b = parseDecimalOrZero(swapped ? aText : bText);
            SCOPED_TRACE(decimalText(a) + " * " + decimalText(b));
            const Decimal fast = a * b;
            const Decimal general = detail::widened(a) * detail::widened(b);
            EXPECT_EQ(decimalText(fast), decimalText(general));
            EXPECT_EQ(fast.scale, a.scale + b.scale);
            for (const int places : kRoundings)
                EXPECT_EQ(roundedDecimalText(fast, places), roundedDecimalText(general, places));
        }
    }
}

// Short texts (prices, rates, quantities) are read in one pass; the same number written with an
// exponent goes through the full reader. Both agree, on the value and its places.
TEST(DecimalTest, ShortTextsReadAsTheFullReaderReadsThem) {
    std::mt19937 random(20261230);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int i = 0; i < 20000; ++i) {
        std::string sign = below(4) == 0 ? "-" : (below(8) == 0 ? "+" : "");
        std::string whole, fraction;
        const int length = below(20);
        const int point = below(length + 2) - 1;  // -1: no point
        for (int k = 0; k < length; ++k) (k < point || point < 0 ? whole : fraction) += char('0' + below(10));
        const std::string text = sign + whole + (point >= 0 ? "." : "") + fraction;
        SCOPED_TRACE(text);
        const Decimal read = parseDecimalOrZero(text);
        if (whole.empty() && fraction.empty()) {
            EXPECT_TRUE(isZero(read));
            continue;
        }
        const std::string digits = whole + fraction;
        const Decimal full = parseDecimalOrZero(sign + digits + "e-" + std::to_string(fraction.size()));
        EXPECT_EQ(decimalText(read), decimalText(full));
        EXPECT_EQ(read.scale, full.scale);
        // a stray character makes it no number
        EXPECT_TRUE(isZero(parseDecimalOrZero(text + (below(2) ? "x" : "."))) || point < 0);
    }
}

// Amounts of a cart, around the limits of their short text (nine places, a whole part below 2^32).
TEST(DecimalTest, TextsOfShortAmounts) {
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"0", "0"},
        {"0.000000000", "0"},
        {"-0.5", "-0.5"},
        {".1", "0.1"},
        {"12.500000000", "12.5"},
        {"100.000000100", "100.0000001"},
        {"-0.000000001", "-0.000000001"},
        {"4294967295.999999999", "4294967295.999999999"},
        {"4294967296.000000001", "4294967296.000000001"},
        {"1.0000000001", "1.0000000001"},
        {"18446744073.709551615", "18446744073.709551615"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Decimal d = parseDecimalOrZero(c.text);
        EXPECT_EQ(decimalText(d), c.shown);
        EXPECT_EQ(decimalText(detail::widened(d)), c.shown);
        std::string field = "previous";
        assignDecimalText(field, d);
        EXPECT_EQ(field, c.shown);
    }
}

TEST(DecimalTest, TextsOfLargeAndTinyNumbers) {
    struct Case {
        const char* text;
        int places;
        const char* exact;
        const char* rounded;
    };
    const Case cases[] = {
        {"1e-40", 2, "0.0000000000000000000000000000000000000001", "0"},
        {"-5e-39", 38, "-0.000000000000000000000000000000000000005",
         "-0.00000000000000000000000000000000000001"},
        {"1.5e-3", 2, "0.0015", "0"},
        {"-170141183460469231731687303715884105727e-38", 0, "-1.70141183460469231731687303715884105727",
         "-2"},
        {"170141183460469231731687303715884105727e-39", 0, "0.170141183460469231731687303715884105727", "0"},
        {"999999999999999999999999999999999999.995", 2, "999999999999999999999999999999999999.995",
         "1000000000000000000000000000000000000"},
        {"2.50e2", 0, "250", "250"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Decimal d = parseDecimalOrZero(c.text);
        EXPECT_EQ(decimalText(d), c.exact);
        EXPECT_EQ(roundedDecimalText(d, c.places), c.rounded);
        EXPECT_EQ(roundedDecimalText(detail::widened(d), c.places), c.rounded);
    }
    // longer than the room a short text is written in
    const std::string tiny = "0." + std::string(69, '0') + "1";
    EXPECT_EQ(decimalText(parseDecimalOrZero("1e-70")), tiny);
    std::string field = "0";
    assignDecimalText(field, parseDecimalOrZero("-1e-70"));
    EXPECT_EQ(field, "-" + tiny);
}

}  // namespace
}  // namespace core_module

namespace core_module {
namespace {

// The number m / 10^(drop + 2), of both signs, rounded and cut to 2 places as GMP does it.
template <class Magnitude>
void expectRoundingsOfBothSignsAgreeWithGmp(Magnitude m, unsigned long drop) {
    for (const Int128 mantissa : {static_cast<Int128>(m), -static_cast<Int128>(m)}) {
        const Decimal d = fixedDecimal(mantissa, drop + 2);
        ASSERT_EQ(decimalText(roundedDecimal(d, 2)), decimalText(roundedDecimal(detail::widened(d), 2)))
            << decimalText(d);
        ASSERT_EQ(decimalText(truncatedDecimal(d, 2)), decimalText(truncatedDecimal(detail::widened(d), 2)))
            << decimalText(d);
    }
}

// Rounded and cut numbers, on machine mantissas and through GMP: the same numbers, and a cut is
// the text of the number with its digits dropped.
TEST(DecimalTest, RoundedAndCutNumbersOnBothPaths) {
    struct Case {
        const char* text;
        unsigned long places;
        const char* rounded;
        const char* cut;
    };
    const Case cases[] = {
        {"2.675", 2, "2.68", "2.67"},
        {"-2.675", 2, "-2.68", "-2.67"},
        {"0.0049", 2, "0", "0"},
        {"-0.0049", 2, "0", "0"},
        {"12", 2, "12", "12"},
        {"0.666666666666666666666666666666666666", 18, "0.666666666666666667", "0.666666666666666666"},
        {"-86.2068965517241379310344827586206896", 18, "-86.206896551724137931", "-86.206896551724137931"},
        {"123456789012345678901234567890.123456789012", 3, "123456789012345678901234567890.123",
         "123456789012345678901234567890.123"},
        {"99999999999999999999999999999999999999.5", 0, "100000000000000000000000000000000000000",
         "99999999999999999999999999999999999999"},
        {"0.00000000000000000000000000000000000000000001", 2, "0", "0"},
        // mantissas at the edge of 64 bits, losing up to 18 places in one division, and 19
        {"-92233720368.54775808", 2, "-92233720368.55", "-92233720368.54"},
        {"92233720368.54775807", 5, "92233720368.54776", "92233720368.54775"},
        {"9.223372036854775807", 0, "9", "9"},
        {"-0.5", 0, "-1", "0"},
        {"0.499999999999999999", 0, "0", "0"},
        {"0.000000000000000005", 17, "0.00000000000000001", "0"},
        {"5.000000000000000005", 0, "5", "5"},
        {"0.5000000000000000000", 0, "1", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Decimal d = parseDecimalOrZero(c.text);
        const int places = static_cast<int>(c.places);
        EXPECT_EQ(decimalText(roundedDecimal(d, places)), c.rounded);
        EXPECT_EQ(decimalText(roundedDecimal(detail::widened(d), places)), c.rounded);
        EXPECT_EQ(roundedDecimalText(d, places), c.rounded);
        EXPECT_EQ(decimalText(truncatedDecimal(d, c.places)), c.cut);
        EXPECT_EQ(decimalText(truncatedDecimal(detail::widened(d), c.places)), c.cut);
        // a rounded number fed on is the number its text reads as
        EXPECT_EQ(compare(roundedDecimal(d, places), parseDecimalOrZero(c.rounded)), 0);
    }
}

// Roundings and cuts of machine mantissas divide by reciprocals of the powers of ten: held to the
// machine division and to GMP at every drop, around each multiple of the unit and its half, and at
// the ends of the 64-bit range.
TEST(DecimalTest, RoundingsByEveryPowerOfTenAgreeWithTheDivisionAndWithGmp) {
    std::mt19937_64 random(20261231);
    unsigned long long unit = 1;
    for (unsigned long drop = 1; drop <= 19; ++drop) {
        SCOPED_TRACE(drop);
        unit *= 10;
        std::vector<unsigned long long> magnitudes = {0,     1,         unit - 1,         unit,      unit + 1,
                                                      ~0ull, ~0ull - 1, (1ull << 63) - 1, 1ull << 63};
        for (int i = 0; i < 2000; ++i) {
            const unsigned long long q = random() >> (random() % 64);
            for (const unsigned long long near : {q * unit, q * unit + unit / 2})
                for (const unsigned long long off : {0ull, 1ull, ~0ull})  // +0, +1, -1
                    magnitudes.push_back(near + off);
            magnitudes.push_back(random() >> (random() % 64));
        }
        for (const unsigned long long m : magnitudes) {
            ASSERT_EQ(detail::dividedByTenTo(m, drop), m / unit) << m;
            if (m > (1ull << 63) - 1) continue;  // the signed mantissas below
            expectRoundingsOfBothSignsAgreeWithGmp(m, drop);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

// Roundings and cuts of mantissas past 64 bits (wide products, quotients) held to GMP at every drop
// up to the width of the mantissa, around each multiple of the unit and its half.
TEST(DecimalTest, RoundingsOfWideMantissasAgreeWithGmp) {
    const UInt128 largest = (UInt128(1) << 127) - 1;
    std::mt19937_64 random(20270101);
    const auto wide = [&random] { return ((UInt128(random()) << 64) | random()) >> (1 + random() % 63); };
    UInt128 unit = 1;
    for (unsigned long drop = 1; drop <= 38; ++drop) {
        SCOPED_TRACE(drop);
        unit *= 10;
        std::vector<UInt128> magnitudes = {largest, largest - 1, UInt128(1) << 64, (UInt128(1) << 64) - 1};
        if (unit < largest) magnitudes.insert(magnitudes.end(), {unit - 1, unit, unit + 1});
        for (int i = 0; i < 500; ++i) {
            const UInt128 q = wide() / unit;
            for (const UInt128 near : {q * unit, q * unit + unit / 2})
                for (const UInt128 off : {UInt128(0), UInt128(1), ~UInt128(0)})  // +0, +1, -1
                    if (near + off <= largest) magnitudes.push_back(near + off);
            magnitudes.push_back(wide());
        }
        for (const UInt128 m : magnitudes) {
            expectRoundingsOfBothSignsAgreeWithGmp(m, drop);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

}  // namespace
}  // namespace core_module

namespace core_module {
namespace {

// The one-division quotients against the long division they stand for, on prices, rates and
// quantities of every size, on random pairs and at the edges (0, signs, beyond the machine).
TEST(DecimalTest, ShortQuotientsAgreeWithTheLongDivision) {
    std::mt19937_64 random(127);
    auto number = [&] {
        const int length = 1 + static_cast<int>(random() % 24);
        std::string digits;
        for (int i = 0; i < length; ++i) digits.push_back(static_cast<char>('0' + random() % 10));
        const int places = static_cast<int>(random() % 14);
        std::string text = random() % 4 ? "" : "-";
        if (places >= length)
            return text + "0." + std::string(static_cast<std::size_t>(places - length), '0') + digits;
        return text + digits.substr(0, static_cast<std::size_t>(length - places)) + "." +
               digits.substr(static_cast<std::size_t>(length - places));
    };
    std::vector<std::pair<std::string, std::string>> pairs = {
        {"1", "3"},
        {"100", "1.16"},
        {"-29.99", "7"},
        {"0", "3"},
        {"5", "0"},
        {"1", "1099511627776"},  // terminates only after 40 places
        {"2.5", "-0.125"},
        {"123456789012345678901234567890123456789", "7"},
        {"1", "3e-30"},
        // cut quotients divided again: they terminate a few places after a cut at 18
        {"0.123456789012345678", "2"},
        {"-0.987654321098765431", "8"},
        {"17.283950617283950617", "-3.2"},
        {"0.000000000000000001", "1024"},
        // carried past the cut until the machine mantissa runs out
        {"12345678901234567890.123456789012345678", "4"},
        {"-99999999999999999999.999999999999999999", "0.0625"},
        // both terms at many places: the power of ten they share is left out of the division
        {"1e-30", "3e-30"},
        {"-0.000000000000000000000000000007", "0.000000000000000000000000000003"},
        {"12345678901234567.8901234567890123", "0.0000000000000000000000000000029"},
        {"0.00000000000000000000000000000000000001", "0.00000000000000000000000000000000000007"},
        {"99999999999999999999999999999999999999", "0.000000000000000000000000000000000001"}};
    for (int i = 0; i < 4000; ++i) pairs.emplace_back(number(), number());
    for (const auto& [aText, bText] : pairs) {
        SCOPED_TRACE(aText + " / " + bText);
        const Decimal a = parseDecimalOrZero(aText), b = parseDecimalOrZero(bText);
        const Decimal q = divideDecimal(a, b);
        const bool exact = isZero(b) || compare(q * b, a) == 0;
        for (const unsigned long places : {0ul, 2ul, 9ul, 11ul, 18ul, 35ul}) {
            const int p = static_cast<int>(places);
            EXPECT_EQ(decimalText(roundedQuotient(a, b, p)), roundedDecimalText(q, p)) << places;
            EXPECT_EQ(decimalText(divideDecimalCut(a, b, places)),
                      decimalText(exact ? q : truncatedDecimal(q, places)))
                << places;
        }
        if (::testing::Test::HasFailure()) return;
    }
}

// A number past 2^127 is shared by its copies: each copy outlives the others and a moved-from
// number reads 0.
TEST(DecimalTest, CopiesOfALargeNumberOutliveEachOther) {
    const std::string text = "-123456789012345678901234567890123456789012.5";
    std::vector<Decimal> copies;
    {
        const Decimal first = parseDecimalOrZero(text);
        for (int i = 0; i < 3; ++i) copies.push_back(first);
        Decimal assigned = fixedDecimal(1, 0);
        assigned = first;
        const Decimal& itself = assigned;
        assigned = itself;
        copies.push_back(assigned);
    }
    for (const Decimal& copy : copies) EXPECT_EQ(decimalText(copy), text);
    Decimal moved = std::move(copies.front());
    EXPECT_EQ(decimalText(moved), text);
    EXPECT_EQ(decimalText(copies.front()), "0");  // NOLINT: read after the move on purpose
    copies.back() = std::move(moved);
    copies.erase(copies.begin(), copies.end() - 1);
    EXPECT_EQ(decimalText(copies.back() + fixedDecimal(5, 1)), "-123456789012345678901234567890123456789012");
}

}  // namespace
}  // namespace core_module
