/*
 * Checks how amounts, units, coupons and dates turn into display text under different currencies,
 * languages and reading directions. Most cases are tables of input and expected text, run in a
 * loop with a trace that names the failing row. The results depend on state shared by the whole
 * process: the loaded text table, the currency configuration, the default locale and the layout
 * direction. The fixture loads the English table around each case, ScopedSymbol sets the currency
 * for a block, and tests that change the locale or direction set it back at their end.
 */
#include "pos_test_support.h"

#include "core_base/src/helper/text_direction.h"
#include "data_module/src/entity/order_coupon_entity.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/helper/utils/format_amount_text.h"
#include "pos_module/src/helper/utils/order_coupon_text.h"
#include "pos_module/src/screen/goods/sku_grid_cell.h"
#include "pos_module/src/screen/goods/sku_grid_desk_layout_cell.h"
#include "pos_module/src/ui/cell/price_drop_label.h"
#include "pos_module/src/ui/cell/sku_cell_parts.h"

#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using testing::ScopedSymbol;

// Gives each case the English text table before it starts, so a case that loads another language
// does not decide what the next one reads.
class DisplayTextTest : public ::testing::Test {
protected:
    void SetUp() override { testing::loadTexts("en"); }
    // the program's other suites read the English table, whichever case ran last
    void TearDown() override { testing::loadTexts("en"); }
};

TEST_F(DisplayTextTest, AddDecimalTextsAddsExactly) {
    struct Case {
        std::optional<std::string_view> a;
        std::optional<std::string_view> b;
        const char* sum;
    };
    // The sum is decimal text without trailing zeros: "2.50" alone comes back as "2.5". An absent,
    // empty, "null" or unreadable operand counts as zero, so the other one still comes through,
    // and two absent operands give "0".
    const Case kCases[] = {
        {"0.1", "0.2", "0.3"},  // 0.30000000000000004 in doubles
        {"1.1", "2.2", "3.3"},
        {"0.7", "0.1", "0.8"},
        {"1234567890123456789.01", "0.02", "1234567890123456789.03"},  // beyond a double's digits
        {"-0.1", "0.1", "0"},
        {std::nullopt, "5", "5"},
        {"", "5", "5"},
        {"null", "2.50", "2.5"},
        {"abc", "1.50", "1.5"},
        {"1.5", "1.50", "3"},  // an integer sum without a point
        {std::nullopt, std::nullopt, "0"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.a.value_or("<absent>")) + " + " + std::string(c.b.value_or("<absent>")));
        EXPECT_EQ(addDecimalTexts(c.a, c.b), c.sum);
    }
}

TEST_F(DisplayTextTest, FormatAmountTextUsesTheCompanySeparators) {
    // Point and comma swap their usual roles here, so code that writes either of them by hand
    // fails at once.
    auto euroStyle = testing::kenyanShillings();
    euroStyle.groupSep = QStringLiteral(".");
    euroStyle.decimalSep = QStringLiteral(",");
    ScopedSymbol symbol(euroStyle);
    struct Case {
        std::optional<std::string_view> amount;
        const char* text;
    };
    // Unreadable text and no amount are told apart: "abc" is shown as a zero amount, while an
    // absent, empty or "null" amount gives an empty text.
    const Case kCases[] = {
        {"1234.565", "1.234,57"},  // half away from zero, not the double's 1234.56499...
        {"-1234.565", "-1.234,57"},
        {"0", "0,00"},
        {"1000000", "1.000.000,00"},
        {"0.005", "0,01"},    // an exact half goes away from zero
        {"-0.005", "-0,01"},  // on both sides
        {"2.675", "2,68"},    // 2.67499... as a double
        {"-0.5", "-0,50"},
        {"abc", "0,00"},
        {"", ""},
        {"null", ""},
        {std::nullopt, ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.amount.value_or("<absent>")));
        EXPECT_EQ(formatAmountText(c.amount), QString::fromUtf8(c.text));
    }
}

TEST_F(DisplayTextTest, FormatAmountTextFollowsTheCurrencysDigitCount) {
    struct Case {
        int digits;
        const char* amount;
        const char* text;
    };
    // The digit count sets where rounding happens: with three digits 1.0005 is an exact half and
    // becomes 1,001, while -1234567.0004 loses its last digit and keeps its sign. Missing digits
    // are filled with zeros, as in 12,000.
    const Case kCases[] = {
        {0, "2.5", "3"},  // a half rounds to the next whole number, without a decimal separator
        {0, "-2.5", "-3"},
        {0, "1234.4", "1.234"},
        {3, "1.0005", "1,001"},
        {3, "12", "12,000"},
        {3, "-1234567.0004", "-1.234.567,000"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.digits) + " digits: " + c.amount);
        auto config = testing::kenyanShillings();
        config.groupSep = QStringLiteral(".");
        config.decimalSep = QStringLiteral(",");
        config.decimalDigits = c.digits;
        // Created inside the loop, so the configuration with this row's digit count is in force
        // for this row alone.
        ScopedSymbol symbol(config);
        EXPECT_EQ(formatAmountText(c.amount), QString::fromUtf8(c.text));
    }
}

TEST_F(DisplayTextTest, CurrencyTextWithCommaDecimalsAndSpaceGrouping) {
    auto config = testing::kenyanShillings();
    config.currencySymbol = QStringLiteral("€");
    config.groupSep = QStringLiteral(" ");
    config.decimalSep = QStringLiteral(",");
    ScopedSymbol symbol(config);
    struct Case {
        std::optional<std::string_view> amount;
        const char* text;
    };
    // The minus sign stands between symbol and digits. An absent, empty or "null" amount becomes a
    // bare "€0" without decimals, unlike formatAmountText, which gives an empty text for these.
    const Case kCases[] = {
        {"1234567.891", "€1 234 567,89"},
        {"0.005", "€0,01"},
        {"12", "€12,00"},
        {"-5.5", "€-5,50"},
        {std::nullopt, "€0"},
        {"", "€0"},
        {"null", "€0"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.amount.value_or("<absent>")));
        EXPECT_EQ(currencyText(c.amount), QString::fromUtf8(c.text));
    }
}

// A line sold in its base unit names no multi-unit: the base unit stands, never a bare "10.00/".
TEST_F(DisplayTextTest, APricePerUnitNamesTheLinesUnitOrItsBaseUnit) {
    ScopedSymbol symbol(testing::kenyanShillings());
    struct Case {
        std::optional<std::string> unit;
        std::optional<std::string> baseUnit;
        const char* text;
    };
    // The unit comes first, then the base unit, and without either the slash goes too. An empty
    // name is treated like an absent one, both for the unit and for the base unit.
    const Case kCases[] = {
        {"bag", "kg", "KSh10.00/bag"}, {std::nullopt, "kg", "KSh10.00/kg"},
        {"", "kg", "KSh10.00/kg"},     {std::nullopt, std::nullopt, "KSh10.00"},
        {"", "", "KSh10.00"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pricePerUnitText(std::string_view("10"), c.unit, c.baseUnit), QString::fromUtf8(c.text));
    }
}

TEST_F(DisplayTextTest, FormatWithArgsFillsPlaceholdersInOrder) {
    EXPECT_EQ(formatWithArgs(QStringLiteral("Minimum spend %s, deduct %s"),
                             {QStringLiteral("a"), QStringLiteral("b")}),
              QStringLiteral("Minimum spend a, deduct b"));
    // an argument's own "%s" is not filled again, and "%%" is a percent sign
    EXPECT_EQ(formatWithArgs(QStringLiteral("%s of %s: 10%%"), {QStringLiteral("%s"), QStringLiteral("x")}),
              QStringLiteral("%s of x: 10%"));
    // With fewer arguments than placeholders the rest stays in the text as it is, so a missing
    // argument neither fails nor shifts the others.
    EXPECT_EQ(formatWithArgs(QStringLiteral("%s and %s"), {QStringLiteral("one")}),
              QStringLiteral("one and %s"));
}

// Sets just the three fields that the label and the sentence are tested with; the others keep
// their defaults.
data_module::OrderCoupon couponOf(std::optional<int64_t> type, std::optional<std::string> deduction,
                                  std::optional<std::string> threshold) {
    data_module::OrderCoupon coupon;
    coupon.couponType = type;
    coupon.deductionAmount = std::move(deduction);
    coupon.thresholdAmount = std::move(threshold);
    return coupon;
}

TEST_F(DisplayTextTest, CouponLabelsAndSentencesByType) {
    ScopedSymbol symbol(testing::kenyanShillings());
    struct Case {
        const char* name;
        data_module::OrderCoupon coupon;
        const char* label;
        const char* sentence;
    };
    // Type 4 names the deduction alone, so its threshold of 200 does not appear. Type 6 names both
    // as money. The other types here, an absent one included, read the deduction as a percentage
    // and drop its trailing zero: "85.50" becomes 85.5%.
    const Case kCases[] = {
        {"cash", couponOf(4, "50", "200"), "Cash Coupon", "Deduct KSh50.00"},
        {"threshold", couponOf(6, "30.5", "1000"), "Threshold Coupon",
         "Minimum spend KSh1,000.00, deduct KSh30.50"},
        // the deduction of a discount coupon is its rate: never money
        {"discount", couponOf(2, "85.50", "100"), "Discount Coupon",
         "Minimum spend KSh100.00, discount rate 85.5%"},
        {"another type", couponOf(9, "90", "0"), "Discount Coupon",
         "Minimum spend KSh0.00, discount rate 90%"},
        {"no type", couponOf(std::nullopt, "80", "20"), "Discount Coupon",
         "Minimum spend KSh20.00, discount rate 80%"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(typeLabel(c.coupon), QString::fromUtf8(c.label));
        EXPECT_EQ(valueText(c.coupon), QString::fromUtf8(c.sentence));
    }
}

TEST_F(DisplayTextTest, CouponTextsFollowTheApplicationLanguage) {
    ScopedSymbol symbol(testing::kenyanShillings());
    const auto english = valueText(couponOf(4, "50", "0"));
    testing::loadTexts("fr");
    const auto french = valueText(couponOf(4, "50", "0"));
    // The test does not fix the French wording, just that it differs from the English one and that
    // the amount has replaced its placeholder.
    EXPECT_NE(french, english);
    EXPECT_TRUE(french.contains(QStringLiteral("KSh50.00"))) << french.toStdString();
    EXPECT_FALSE(french.contains(QStringLiteral("%s"))) << french.toStdString();
}

// The application's language changes the default locale; dates on receipts stay English.
TEST_F(DisplayTextTest, FormatDateWithWritesEnglishNamesInAnyLanguage) {
    // A default-constructed QLocale is the current default, so this keeps what has to be put back
    // after the loop.
    const QLocale previous;
    // A fixed zone keeps the expected hour the same on a machine in any time zone.
    const QDateTime at(QDate(2024, 3, 5), QTime(14, 7, 9), QTimeZone::utc());
    struct Case {
        const char* pattern;
        const char* text;
    };
    // EEEE and MMMM are full names, EEE and MMM short ones. HH counts to 23, while hh with "a" is
    // the twelve-hour clock, so 14:07 reads 02:07 PM.
    constexpr Case kCases[] = {
        {"EEEE, MMMM d, yyyy", "Tuesday, March 5, 2024"},
        {"EEE dd MMM yyyy HH:mm:ss", "Tue 05 Mar 2024 14:07:09"},
        {"dd/MM/yyyy hh:mm a", "05/03/2024 02:07 PM"},
    };
    for (const auto* language : {"fr", "ar"}) {
        testing::loadTexts(language);
        // Changing the text table alone would not be enough: Qt's locale-aware formatting follows
        // the default locale, which could bring in French or Arabic names and digits.
        QLocale::setDefault(QLocale(QString::fromLatin1(language)));
        for (const auto& c : kCases) {
            SCOPED_TRACE(std::string(language) + " " + c.pattern);
            EXPECT_EQ(formatDateWith(at, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.text));
        }
    }
    // The default locale belongs to the whole process and would otherwise stay Arabic for the
    // tests that follow.
    QLocale::setDefault(previous);
    testing::loadTexts("en");  // the other tests read the English table
    // a local date-time is written with its own wall clock
    EXPECT_EQ(formatDateWith(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 0)), QStringLiteral("MMM d HH:mm")),
              QStringLiteral("Dec 31 23:59"));
    // An invalid date-time gives an empty text instead of a made-up date.
    EXPECT_EQ(formatDateWith(QDateTime(), QStringLiteral("yyyy")), QString());
}

// In right-to-left text a date is one left-to-right run, so its day and time never swap sides.
TEST_F(DisplayTextTest, DatesAreLeftToRightRunsInRightToLeftText) {
    const QString pattern = QStringLiteral("dd/MM/yyyy HH:mm:ss");
    const QString shown = QStringLiteral("05/03/2024 09:00:00");
    const QDateTime at(QDate(2024, 3, 5), QTime(9, 0, 0));
    // The direction is set for the whole application, and the formatters pick it up from there, as
    // no call below passes it.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // U+2066 opens a left-to-right isolate and U+2069 closes it. Neither is visible, but both
    // count when texts are compared.
    const QString isolated = QChar(0x2066) + shown + QChar(0x2069);
    EXPECT_EQ(formatDateTextWith(QStringLiteral("2024-03-05 09:00:00"), pattern), isolated);
    EXPECT_EQ(formatDateWith(at, pattern), isolated);
    // Text that is no date gives an empty result, not an empty pair of marks.
    EXPECT_EQ(formatDateTextWith(QStringLiteral("not a date"), pattern), QString());
    QApplication::setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(formatDateTextWith(QStringLiteral("2024-03-05 09:00:00"), pattern), shown);
}

// A price range, a price with its unit and a rate are each one left-to-right run in Arabic: read
// as "KSh505 - 6,060", "KSh540/piece" and "10%", never "6,060 - 505KSh" or "piece/540".
TEST_F(DisplayTextTest, PricesUnitsAndRatesAreWholeRunsInRightToLeftText) {
    ScopedSymbol symbol(testing::kenyanShillings());
    testing::loadTexts("ar");
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // Two different prices make a range on the desk tile, while the price with a unit starts from
    // the lower one. Whole prices are written without decimals here, so 6060 becomes 6,060.
    data_module::SkuItem goods;
    goods.originPrice = "505";
    goods.maxOriginPrice = "6060";
    goods.unitName = "piece";
    const QChar open(0x2066);
    const QChar close(0x2069);
    struct Case {
        const char* name;
        QString text;
        QString run;  // the whole left-to-right run, without its marks
    };
    // The rows differ in the currency symbol: the grid tile writes its price and unit without it,
    // the cart line with it.
    const Case cases[] = {
        {"a tile's price range", skuGridDeskPriceText(goods), QStringLiteral("KSh505 - 6,060")},
        {"a tile's price and unit", SkuGridCell::priceText(goods), QStringLiteral("505/piece")},
        {"a cart line's price and unit", unitPriceText(goods, false), QStringLiteral("KSh505/piece")},
        {"a price drop tag", PriceDropLabel::tag({.rate = 10}).text, QStringLiteral("10%")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The slice goes from the first opening mark to the last closing one, so marks nested
        // inside it do not cut it short. They are stripped before the comparison with the expected
        // run.
        const auto start = c.text.indexOf(open);
        // indexOf gives -1 when there is no mark. The test has to stop there, because the slice
        // below needs a valid start.
        ASSERT_GE(start, 0) << c.text.toStdString();
        const auto end = c.text.lastIndexOf(close);
        ASSERT_GT(end, start) << c.text.toStdString();
        EXPECT_EQ(core_module::withoutDirectionMarks(c.text.mid(start, end - start + 1)), c.run);
    }
    // The Arabic word of the tag stands outside the number's run, so the loop above does not look
    // at it.
    EXPECT_TRUE(PriceDropLabel::tag({.rate = 10}).text.contains(QString::fromUtf8("خصم")));
    QApplication::setLayoutDirection(Qt::LeftToRight);
    // In a left-to-right layout the same price comes without any marks.
    EXPECT_EQ(skuGridDeskPriceText(goods), QStringLiteral("KSh505 - 6,060"));
}

}  // namespace
}  // namespace pos_module
