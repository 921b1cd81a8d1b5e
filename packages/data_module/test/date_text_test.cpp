// Date texts of the server and of stored rows shown with the company's date pattern in English.

#include "data_module/src/helper/date_text.h"

#include "core_base/src/helper/app_date_format.h"
#include "core_base/src/helper/text_direction.h"
#include "zq_json_kit/src/date_time_text.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QVariant>

#include <ctime>
#include <functional>
#include <optional>

namespace data_module {
namespace {

// Pins down how date texts are read and shown, by comparing formatter results with fixed expected
// strings. Table-driven cases cover readable texts, then texts and patterns that must fail, each
// through both the empty-string and the optional form of the formatter. The later tests repeat
// calls while changing process-wide state: the TZ variable first, then the default locale and
// layout direction. That state is put back at the end of each test, because the tests share one
// process.
TEST(DateTextTest, FormatsIsoTextsWithUnicodePatternsInEnglish) {
    struct Case {
        const char* text;
        const char* pattern;
        const char* shown;
    };
    // An offset in the text is converted to UTC before the pattern applies: 10:00 at +03:00 shows
    // 07:00, and 01:30 on 1 January at +05 falls back to 20:30 on the 31st. Midnight tells the
    // hour letters apart: h gives 12, k gives 24, K gives 0. Fraction digits are padded or cut to
    // the pattern's width, so .5 with SS is 50 and .123456 with SSS is 123.
    const Case cases[] = {
        {"2024-03-05 14:07:09", "dd/MM/yyyy HH:mm:ss", "05/03/2024 14:07:09"},
        {"2024-03-05", "MMM d, yyyy", "Mar 5, 2024"},
        {"2024-03-05T23:30:00Z", "HH:mm", "23:30"},
        {"2024-03-05T08:04:03.5", "EEEE, MMMM d yy h:mm:ss.SS a", "Tuesday, March 5 24 8:04:03.50 AM"},
        {"2024-03-05T20:04", "EEE hh 'o''clock' a", "Tue 08 o'clock PM"},
        {"2024-03-05T00:04", "h:mm, k:mm, K", "12:04, 24:04, 0"},
        {"2024-03-05T13", "H:mm 'at' d.M.y", "13:00 at 5.3.2024"},
        {"2024-03-05T13:10", "h:mm 'at' d", "1:10 at 5"},
        {"2024-03-05T10:00:00.123456+03:00", "yyyy-MM-dd HH:mm:ss.SSS", "2024-03-05 07:00:00.123"},
        {"2024-01-01T01:30:00-0230", "yyyy-MM-dd HH:mm", "2024-01-01 04:00"},
        {"2024-01-01 01:30:00+05", "dd HH:mm", "31 20:30"},
        {"2024-02-29", "dd MMM yyyy", "29 Feb 2024"},
        {"2024-02-30", "dd/MM/yyyy", "01/03/2024"},  // fields beyond their range carry
        {"2024-03-05 25:00", "dd/MM/yyyy HH:mm", "06/03/2024 01:00"},
        {"20240305T080910", "dd/MM/yyyy HH:mm:ss", "05/03/2024 08:09:10"},
        {"2024-03-05", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + std::string(" / ") + c.pattern);
        EXPECT_EQ(formatDateEnUsOrEmpty(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)),
                  QString::fromUtf8(c.shown));
        // The comparison holds only if the optional has a value, so an empty pattern must give an
        // empty string here, not nullopt.
        EXPECT_EQ(formatDateEnUs(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)),
                  QString::fromUtf8(c.shown));
    }
}

TEST(DateTextTest, BadTextsAndPatternsGiveEmptyOrNull) {
    struct Case {
        std::optional<QString> text;
        const char* pattern;
    };
    // The last three rows use a text that formats well elsewhere, so there the pattern alone
    // causes the failure: an open quote, then letters that are not accepted. The rows before them
    // pair a good pattern with a text that is absent or malformed.
    const Case cases[] = {
        {QString(), "dd/MM/yyyy"},
        {QStringLiteral("05/03/2024"), "dd/MM/yyyy"},
        {std::nullopt, "dd/MM/yyyy"},
        {QStringLiteral("2024-3-05"), "dd/MM/yyyy"},
        {QStringLiteral("2024-03-05Z"), "dd/MM/yyyy"},
        {QStringLiteral(" 2024-03-05"), "dd/MM/yyyy"},
        {QStringLiteral("2024-03-05T10:00+3"), "dd/MM/yyyy"},
        {QStringLiteral("2024-03-05"), "yyyy 'unterminated"},
        {QStringLiteral("2024-03-05"), "yyyy QQQ"},
        {QStringLiteral("2024-03-05"), "dd/MM/yyyy zzzz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.text ? c.text->toStdString() : std::string("<none>")) + " / " + c.pattern);
        // Qt treats null and empty strings as equal, so this accepts either.
        EXPECT_EQ(formatDateEnUsOrEmpty(c.text, QString::fromUtf8(c.pattern)), QString());
        EXPECT_EQ(formatDateEnUs(c.text, QString::fromUtf8(c.pattern)), std::nullopt);
    }
}

TEST(DateTextTest, AUtcTextStaysInUtcWhateverTheMachinesZone) {
    const QByteArray saved = qgetenv("TZ");
    // qgetenv gives an empty array for an unset variable as well as an empty one, so whether TZ
    // existed is kept separately.
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    for (const char* zone : {"America/New_York", "Asia/Kolkata", "Pacific/Kiritimati"}) {
        SCOPED_TRACE(zone);
        qputenv("TZ", zone);
        // The C library takes up the changed TZ only when tzset runs.
        tzset();
        // Converted to local time, this would read 18:30 in New York and 05:00 in Kolkata.
        EXPECT_EQ(formatDateEnUsOrEmpty(QStringLiteral("2024-03-05T23:30:00Z"), QStringLiteral("HH:mm")),
                  QStringLiteral("23:30"));
        // 23:30 at +01:00 is 22:30 UTC on the same day; in Kiritimati's local time it would
        // already be the 6th.
        EXPECT_EQ(
            formatDateEnUsOrEmpty(QStringLiteral("2024-03-05T23:30:00+01:00"), QStringLiteral("dd HH:mm")),
            QStringLiteral("05 22:30"));
        // a text without zone is a local time and shows its own fields
        EXPECT_EQ(formatDateEnUsOrEmpty(QStringLiteral("2024-03-05T23:30:00"), QStringLiteral("dd HH:mm")),
                  QStringLiteral("05 23:30"));
    }
    if (hadZone)
        qputenv("TZ", saved);
    else
        qunsetenv("TZ");
    tzset();
}

// The application's direction as the language sets it; the test program is a GUI application.
void setDateTextDirection(Qt::LayoutDirection direction) {
    // Set by property name, which needs no GUI header. On an instance without this property, Qt
    // would merely store a dynamic one and the direction would not change.
    QCoreApplication::instance()->setProperty("layoutDirection", QVariant::fromValue(direction));
}

// Each formatter in both directions: what a screen shows is one isolated left-to-right run in a
// right-to-left language; what is stored, sent or printed is the same plain text in either and
// reads back as the date it was written from.
TEST(DateTextTest, ShownDatesAreIsolatedRunsAndStoredDatesStayPlain) {
    using core_module::AppDateFormat;
    // Local time without milliseconds, so a text that stops at seconds can still read back as an
    // equal value.
    const QDateTime at(QDate(2024, 3, 5), QTime(9, 0, 0));
    const QString serverText = QStringLiteral("2024-03-05 09:00:00");
    const QString company = QStringLiteral("dd/MM/yyyy HH:mm:ss");
    struct Case {
        const char* name;
        // Callables rather than ready strings, so that each row is formatted anew under the locale
        // and direction of the current pass.
        std::function<QString()> plain;
        std::function<QString()> shown;
        const char* text;
    };
    const Case cases[] = {
        {"an application pattern", [&] { return core_module::formatAs(at, AppDateFormat::format6); },
         [&] { return core_module::displayDateAs(at, AppDateFormat::format6); }, "2024-03-05 09:00:00"},
        {"the company's pattern", [&] { return core_module::formatDateOrEmpty(at, company); },
         [&] { return core_module::displayDateOrEmpty(at, company); }, "05/03/2024 09:00:00"},
        {"a server text",
         [&] { return formatDateEnUsOrEmpty(serverText, QStringLiteral("MMM d, yyyy HH:mm")); },
         [&] { return displayDateEnUsOrEmpty(serverText, QStringLiteral("MMM d, yyyy HH:mm")); },
         "Mar 5, 2024 09:00"},
        {"a server text that may not read", [&] { return formatDateEnUs(serverText, company).value_or("-"); },
         [&] { return displayDateEnUs(serverText, company).value_or("-"); }, "05/03/2024 09:00:00"},
    };
    // U+2066 opens a left-to-right isolate and U+2069 closes it.
    const QString isolated = QChar(0x2066) + QStringLiteral("%1") + QChar(0x2069);
    // A default-constructed QLocale copies the current default, so it must be taken before the
    // loop changes that.
    const QLocale previous;
    for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        // Arabic as the shell sets it: its locale and its direction
        const bool rightToLeft = direction == Qt::RightToLeft;
        // With Arabic as the default locale, a formatter that followed it could show other digits
        // or month names; the expected texts stay English in both passes.
        QLocale::setDefault(rightToLeft ? QLocale(QLocale::Arabic, QLocale::Egypt) : previous);
        setDateTextDirection(direction);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (rightToLeft ? ", right to left" : ", left to right"));
            const QString text = QString::fromUtf8(c.text);
            EXPECT_EQ(c.plain(), text);
            EXPECT_EQ(c.shown(), rightToLeft ? isolated.arg(text) : text);
            // Stripping must also leave a text without marks unchanged, as the left-to-right pass
            // checks.
            EXPECT_EQ(core_module::withoutDirectionMarks(c.shown()), text);
        }
        // the stored form reads back; nothing to show stays empty, never a pair of bare marks
        const auto read =
            zq_json_kit::parseDateTimeText(core_module::formatAs(at, AppDateFormat::format6).toStdString());
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, at);
        EXPECT_EQ(core_module::displayDateOrEmpty(QDateTime(), company), QString());
        EXPECT_EQ(displayDateEnUsOrEmpty(QStringLiteral("not a date"), company), QString());
        // The optional form reports an unreadable text as nullopt, which lets a caller choose its
        // own substitute, as the "-" rows do.
        EXPECT_EQ(displayDateEnUs(QStringLiteral("not a date"), company), std::nullopt);
    }
    QLocale::setDefault(previous);
    setDateTextDirection(Qt::LeftToRight);
}

}  // namespace
}  // namespace data_module
