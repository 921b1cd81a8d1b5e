// Date texts of the server and of stored rows shown with the company's date pattern in English.

#include "data_module/src/helper/date_text.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <ctime>
#include <optional>

namespace data_module {
namespace {

TEST(DateTextTest, FormatsIsoTextsWithUnicodePatternsInEnglish) {
    struct Case {
        const char* text;
        const char* pattern;
        const char* shown;
    };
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
        EXPECT_EQ(formatDateEnUs(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)),
                  QString::fromUtf8(c.shown));
    }
}

TEST(DateTextTest, BadTextsAndPatternsGiveEmptyOrNull) {
    struct Case {
        std::optional<QString> text;
        const char* pattern;
    };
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
        EXPECT_EQ(formatDateEnUsOrEmpty(c.text, QString::fromUtf8(c.pattern)), QString());
        EXPECT_EQ(formatDateEnUs(c.text, QString::fromUtf8(c.pattern)), std::nullopt);
    }
}

TEST(DateTextTest, AUtcTextStaysInUtcWhateverTheMachinesZone) {
    const QByteArray saved = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    for (const char* zone : {"America/New_York", "Asia/Kolkata", "Pacific/Kiritimati"}) {
        SCOPED_TRACE(zone);
        qputenv("TZ", zone);
        tzset();
        EXPECT_EQ(formatDateEnUsOrEmpty(QStringLiteral("2024-03-05T23:30:00Z"), QStringLiteral("HH:mm")),
                  QStringLiteral("23:30"));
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

}  // namespace
}  // namespace data_module
