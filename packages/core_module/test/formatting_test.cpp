/*
 * Checks how amounts, dates and typed numbers are turned into text, mostly with tables of input
 * and expected output. Money formatting takes its separators, symbol and decimals from a
 * process-wide configuration, which single calls can override through options, and it also follows
 * the application's layout direction. Tests that change either setting have to put it back, or
 * later tests would see it. The input formatters are given an old and a new editing state and
 * answer with the state to keep.
 */
#include "config_module/src/config.h"
#include "core_base/src/helper/app_date_format.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/string_ext.h"
#include "core_base/src/helper/text_direction.h"
#include "core_module/src/helper/input_formatters.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDateTime>

#include <functional>

using namespace core_module;

namespace {

class FormattingTest : public ::testing::Test {
protected:
    // The symbol configuration outlives a test, so it goes back to the default here even when a
    // test stopped early.
    void TearDown() override { config_module::Config::setSymbol({}); }
};

TEST_F(FormattingTest, MoneyWithTheDefaultConfiguration) {
    struct Case {
        std::optional<std::string_view> value;
        MoneyFormatter::Options options;
        const char* text;
    };
    // Rounding takes 0.005 up to 0.01, and -0.001 becomes zero and loses its sign. With round off
    // the digits are cut instead, so 1234.5678 ends in .56 rather than .57, and text that is no
    // number is kept (abc.00) instead of counting as zero. With digitsFlag off, closing zeros go:
    // 1234.50 shows as 1,234.5.
    const Case cases[] = {
        {"1234567.891", {}, "1,234,567.89"},
        {"1234.5", {}, "1,234.50"},
        {"0.005", {}, "0.01"},
        {"-1234.5", {}, "-1,234.50"},
        {std::nullopt, {}, "0.00"},
        {"-0.001", {}, "0.00"},
        {"abc", {}, "0.00"},
        {"100", {}, "100.00"},
        {"1000", {}, "1,000.00"},
        {"1234.5678", {.round = false}, "1,234.56"},
        {"abc", {.round = false}, "abc.00"},
        {"-1234.5", {.round = false}, "-1,234.50"},
        {"1234.50", {.digitsFlag = false}, "1,234.5"},
        {"12.5", {.decimalDigits = 0, .digitsFlag = false}, "12"},
        {"2.5", {.decimalDigits = 0}, "3"},
        {"1234", {.decimalDigits = 0}, "1,234"},
        {"1234567.5", {.decimalSeparator = ",", .thousandSeparator = "."}, "1.234.567,50"},
        {"1e3", {}, "1,000.00"},
    };
    for (const auto& c : cases) {
        // An absent value has no text of its own, so the trace names it with a marker.
        SCOPED_TRACE(c.value.value_or("<none>"));
        EXPECT_EQ(MoneyFormatter::format(c.value, c.options).toStdString(), c.text);
    }
}

TEST_F(FormattingTest, AnAmountOfSixtyFourThousandDigitsIsGroupedWhole) {
    // A double ends near 1.8e308, so this amount comes out whole only if the formatter works on
    // the digits themselves.
    const std::string digits(64000, '9');
    const QString shown = MoneyFormatter::format(digits + ".125");
    // 64,000 digits in groups of three from the right: one of 1, then 21,333 of 3
    ASSERT_EQ(shown.size(), 64000 + 21333 + 3);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("9,999,999")));
    // The decimals .125 round up to .13, and the nines before them must stay as they are.
    EXPECT_TRUE(shown.endsWith(QStringLiteral("999,999.13")));
    EXPECT_EQ(shown.count(QLatin1Char(',')), 21333);
}

TEST_F(FormattingTest, MoneyFollowsTheChosenCompany) {
    // The pattern supplies the separators, a point for thousands and a comma for decimals. The
    // number of decimals comes from decimalDigits, so 3 are shown although the pattern has two
    // places.
    config_module::Config::setSymbol(
        config_module::SymbolConfig::from({.currencySymbol = "€", .decimalDigits = 3, .format = "#.###,##"}));
    EXPECT_EQ(MoneyFormatter::format("1234567.5").toStdString(), "1.234.567,500");
    EXPECT_EQ(formatCurrency("10").toStdString(), "€10,000");
    // Options given with the call replace the symbol and the decimals, but the separators still
    // come from the configuration: KSh10,00 with a comma here, and KSh10.00 once the configuration
    // is reset below.
    EXPECT_EQ(formatCurrency("10", {.currencySymbol = "KSh", .decimalDigits = 2}).toStdString(), "KSh10,00");
    EXPECT_EQ(formatCurrency("10", {.currencySymbol = "", .decimalDigits = 2}).toStdString(), "€10,00");
    config_module::Config::setSymbol({});
    EXPECT_EQ(formatCurrency("10", {.currencySymbol = "KSh", .decimalDigits = 2}).toStdString(), "KSh10.00");
}

// A negative amount's sign leads, before the symbol, as a cashier reads a shortfall.
TEST_F(FormattingTest, ANegativeAmountsSignGoesBeforeTheCurrencySymbol) {
    struct Case {
        const char* value;
        const char* shown;
    };
    // Zero is included to show that it gets no sign.
    for (const Case c : {Case{"-913.74", "-KSh913.74"}, Case{"-1234.5", "-KSh1,234.50"},
                         Case{"913.74", "KSh913.74"}, Case{"0", "KSh0.00"}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(formatCurrency(c.value, {.currencySymbol = "KSh", .decimalDigits = 2}).toStdString(),
                  c.shown);
    }
}

// In a right-to-left language an amount, with its currency symbol, is one isolated left-to-right
// run, so its sign and decimals keep their sides; left to right it stays bare.
TEST_F(FormattingTest, AmountsAreLeftToRightRunsInRightToLeftText) {
    // U+2066 opens a left-to-right isolate and U+2069 closes it, so the text around the amount
    // cannot reorder its sign or digits.
    const auto isolated = [](const char* text) {
        return QChar(0x2066) + QString::fromUtf8(text) + QChar(0x2069);
    };
    struct Case {
        const char* name;
        // A function rather than a finished string, because each case is formatted twice, once
        // under each layout direction; a stored string would be fixed when the table is built.
        std::function<QString()> text;
        const char* bare;
    };
    const Case cases[] = {
        {"amount", [] { return MoneyFormatter::format("-1250.5"); }, "-1,250.50"},
        {"currency", [] { return formatCurrency("1250.5", {.currencySymbol = "KSh", .decimalDigits = 2}); },
         "KSh1,250.50"},
        {"a phone number", [] { return leftToRightRun(QStringLiteral("+254712345678")); }, "+254712345678"},
    };
    // The direction applies to the whole application and TearDown() does not reset it. The checks
    // below are EXPECT and not ASSERT, so the test always gets to the line that sets it back.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text(), isolated(c.bare));
    }
    // a caller that isolates a longer run takes the amount bare; nothing to isolate stays empty
    EXPECT_EQ(MoneyFormatter::format("5", {.isolated = false}), QStringLiteral("5.00"));
    // Nothing to isolate gives an empty string, not a pair of invisible marks.
    EXPECT_EQ(leftToRightRun(QString()), QString());
    QApplication::setLayoutDirection(Qt::LeftToRight);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text(), QString::fromUtf8(c.bare));
    }
}

TEST_F(FormattingTest, DatesInEnglishPatterns) {
    // Month, day, hour, minute and second all have a single digit, which shows a missing leading
    // zero, and day and month differ, which shows a swap in 07/03/2024.
    const QDateTime t(QDate(2024, 3, 7), QTime(9, 5, 4));
    const std::pair<AppDateFormat, const char*> cases[] = {
        {AppDateFormat::format1, "20240307"},   {AppDateFormat::format3, "20240307090504"},
        {AppDateFormat::format4, "2024-03-07"}, {AppDateFormat::format6, "2024-03-07 09:05:04"},
        {AppDateFormat::format7, "090504"},     {AppDateFormat::format8, "07/03/2024"},
    };
    for (auto [f, text] : cases) EXPECT_EQ(formatAs(t, f).toStdString(), text);
}

// A company's pattern may already hold the time of day: the time is added only to a date alone, and
// a date alone is the pattern up to its time.
TEST_F(FormattingTest, TheTimeOfDayJoinsOnlyADateAlone) {
    const QDateTime t(QDate(2026, 12, 30), QTime(19, 51, 41));
    struct Case {
        const char* pattern;
        const char* withTime;
        const char* withClock;  // with " hh:mm"
        const char* dateAlone;
    };
    // The quoted 'h' is literal text, not an hour, so that pattern still counts as a date alone
    // and gets the time. A pattern that begins with its time has no date part before it and is
    // left whole. Without an AM/PM mark Qt reads hh on the 24-hour clock, hence 19:51.
    const Case cases[] = {
        {"dd/MM/yyyy", "30/12/2026 19:51:41", "30/12/2026 19:51", "30/12/2026"},
        {"dd/MM/yyyy HH:mm:ss", "30/12/2026 19:51:41", "30/12/2026 19:51:41", "30/12/2026"},
        {"yyyy-MM-dd hh:mm", "2026-12-30 19:51", "2026-12-30 19:51", "2026-12-30"},
        {"d 'h' MMM yyyy", "30 h Dec 2026 19:51:41", "30 h Dec 2026 19:51", "30 h Dec 2026"},
        {"HH:mm dd/MM", "19:51 30/12", "19:51 30/12", "19:51 30/12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        const QString pattern = QString::fromLatin1(c.pattern);
        // Without a second argument the added time includes seconds. A pattern that already has a
        // time keeps its own precision, so yyyy-MM-dd hh:mm stays without them.
        EXPECT_EQ(formatDateOrEmpty(t, withTimeOfDay(pattern)).toStdString(), c.withTime);
        EXPECT_EQ(formatDateOrEmpty(t, withTimeOfDay(pattern, QStringLiteral(" hh:mm"))).toStdString(),
                  c.withClock);
        EXPECT_EQ(formatDateOrEmpty(t, withoutTimeOfDay(pattern)).toStdString(), c.dateAlone);
    }
}

TEST_F(FormattingTest, StringFormatFillsThePlaceholder) {
    EXPECT_EQ(StringExt::format("[%s] Price is 0, Not for Sale", "Tea"), "[Tea] Price is 0, Not for Sale");
    EXPECT_EQ(StringExt::format("100%% of %s", "x"), "100% of x");
    // The single value fills the first placeholder only; the second is left in the text as it
    // stands.
    EXPECT_EQ(StringExt::format("%s and %s", "a"), "a and %s");
    EXPECT_EQ(StringExt::format("no placeholder", "a"), "no placeholder");
}

// Unlike format(), which turns %% into %, fillEach() replaces nothing but %s. It goes on after the
// text it has just inserted, so a %s inside a value does not use up the next value.
TEST_F(FormattingTest, StringFillEachTakesTheValuesInTurn) {
    EXPECT_EQ(StringExt::fillEach("%s of %s", {"3", "12"}), "3 of 12");
    EXPECT_EQ(StringExt::fillEach("%s and %s", {"a"}), "a and %s");      // fewer values
    EXPECT_EQ(StringExt::fillEach("only %s", {"a", "b"}), "only a");     // more values
    EXPECT_EQ(StringExt::fillEach("%s, %s", {"50%s", "x"}), "50%s, x");  // a value is not refilled
    EXPECT_EQ(StringExt::fillEach("100%% of %s", {"x"}), "100%% of x");  // no printf escapes
}

// The cursor is at the end, as it is after typing the last character.
TextEditingValue typed(const QString& newText) {
    return {newText, newText.size()};
}

TEST_F(FormattingTest, QuantityInput) {
    // At most 9 digits before the point and 4 after it: a tenth whole digit or a fifth decimal
    // leaves the old text in place.
    const QtyTextInputFormatter f{9, 4};
    struct Case {
        const char* oldText;
        const char* newText;
        const char* kept;
    };
    // An accepted text may also be tidied: a lone point becomes "0.", and needless leading zeros
    // go, so 0007 is kept as 7 and 00.5 as 0.5. A letter or a minus restores the old text.
    const Case cases[] = {
        {"", ".", "0."},
        {"1.2345", "1.23456", "1.2345"},
        {"000", "0007", "7"},
        {"0", "00.5", "0.5"},
        {"0.", "0.5", "0.5"},
        {"", "", ""},
        {"123456789", "1234567890", "123456789"},
        {"1", "1a", "1"},
        {"5", "-5", "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.newText);
        const TextEditingValue old{c.oldText, QString(c.oldText).size()};
        const auto out = f.formatEditUpdate(old, typed(c.newText));
        EXPECT_EQ(out.text.toStdString(), c.kept);
        // Must hold for tidied and refused text too, where the cursor that came in can lie past
        // the end of the shorter result.
        EXPECT_EQ(out.cursor, out.text.size());
    }
}

TEST_F(FormattingTest, SignedAmountInput) {
    // The number is how many decimals may be typed; with 0 even the point is refused, as "12."
    // shows below.
    const SignedAmountTextInputFormatter two{2}, none{0};
    const TextEditingValue old{"1", 1};
    // A lone minus is accepted, since a negative amount cannot be typed without passing through
    // it. Nine whole digits pass and ten do not, and the sign is not counted among them.
    const std::tuple<const SignedAmountTextInputFormatter*, const char*, bool> cases[] = {
        {&two, "-12.34", true}, {&two, "12.345", false}, {&two, "1234567890", false}, {&two, "-", true},
        {&two, "", true},       {&none, "12.", false},   {&none, "-123456789", true}, {&two, "1-2", false},
    };
    for (auto [f, text, accepted] : cases) {
        SCOPED_TRACE(text);
        const auto out = f->formatEditUpdate(old, {text, QString(text).size()});
        // A refusal gives back the old text whole rather than a shortened form of the new one.
        EXPECT_EQ(out.text, accepted ? QString(text) : old.text);
    }
}

TEST_F(FormattingTest, LimitedNumberInput) {
    // The fields are the characters allowed, the number of decimals and the largest value.
    const NumberInputLimit whole{"0123456789", 0, 5};
    const NumberInputLimit decimals{"-.0123456789", 2, 1000};
    struct Case {
        const NumberInputLimit* f;
        const char* oldText;
        const char* newText;
        const char* kept;
    };
    const Case cases[] = {
        {&whole, "", "7", "5.0"},  // above the limit in an empty field: the limit itself
        {&whole, "1", "17", "1"},  // 17 exceeds 5
        {&whole, "0", "03", "0"},  // second character not "."
        {&whole, "", "3", "3"},
        {&whole, "", "a", ""},  // not an allowed character
        {&decimals, "1", "1.", "1."},
        {&decimals, "1.", "1..", "1."},  // two points
        {&decimals, "1.2", "1.23", "1.23"},
        {&decimals, "1.23", "1.234", "1.23"},  // three decimals
        {&decimals, "0", "0.", "0."},
        {&decimals, "0", "00", "0"},
        {&decimals, "999", "9999", "999"},  // exceeds 1000
        {&decimals, "12", "1", "1"},        // deleting is not examined
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.oldText) + " -> " + c.newText);
        const QString o(c.oldText), n(c.newText);
        // typed at the end: the old cursor at the old end, the new one at the new end
        const auto out = c.f->formatEditUpdate({o, o.size()}, {n, n.size()});
        EXPECT_EQ(out.text.toStdString(), c.kept);
    }
    // the inserted text is the part between the old and the new cursor; a minus is never typed
    EXPECT_EQ(decimals.formatEditUpdate({"12", 1}, {"1-2", 2}).text, "12");
    // A point typed in the middle of 12 gives 1.2 with the cursor at 2, right after the point; it
    // is not moved to the end at 3.
    const auto mid = decimals.formatEditUpdate({"12", 1}, {"1.2", 2});
    EXPECT_EQ(mid.text, "1.2");
    EXPECT_EQ(mid.cursor, 2);
}

}  // namespace
