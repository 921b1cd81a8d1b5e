#include "core_base/src/helper/app_date_format.h"

#include "core_base/src/helper/text_direction.h"

#include <QDateTime>
#include <QLocale>

namespace core_module {

namespace {

// Where the pattern's hour is: the first 'h' or 'H' outside a quoted literal; -1 without one.
qsizetype hourPosition(const QString& pattern) {
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('h') || c == QLatin1Char('H')))
            return i;
    }
    return -1;
}

}  // namespace

QString pattern(AppDateFormat format) {
    switch (format) {
        case AppDateFormat::format1:
            return QStringLiteral("yyyyMMdd");
        case AppDateFormat::format3:
            return QStringLiteral("yyyyMMddHHmmss");
        case AppDateFormat::format4:
            return QStringLiteral("yyyy-MM-dd");
        case AppDateFormat::format6:
            return QStringLiteral("yyyy-MM-dd HH:mm:ss");
        case AppDateFormat::format7:
            return QStringLiteral("HHmmss");
        case AppDateFormat::format8:
            return QStringLiteral("dd/MM/yyyy");
    }
    return QStringLiteral("yyyy-MM-dd");
}

QString formatAs(const QDateTime& dateTime, AppDateFormat format) {
    return QLocale(QLocale::English).toString(dateTime, pattern(format));
}

QString formatDateOrEmpty(const QDateTime& dateTime, const QString& pattern) {
    if (!dateTime.isValid() || pattern.trimmed().isEmpty()) return {};
    return QLocale(QLocale::English).toString(dateTime, pattern);
}

QString displayDateAs(const QDateTime& dateTime, AppDateFormat format) {
    return leftToRightRun(formatAs(dateTime, format));
}

QString displayDateOrEmpty(const QDateTime& dateTime, const QString& pattern) {
    return leftToRightRun(formatDateOrEmpty(dateTime, pattern));
}

QString withTimeOfDay(const QString& datePattern, const QString& time) {
    return hourPosition(datePattern) < 0 ? datePattern + time : datePattern;
}

QString withoutTimeOfDay(const QString& pattern) {
    const qsizetype hour = hourPosition(pattern);
    if (hour < 0) return pattern;
    const QString date = pattern.left(hour).trimmed();
    return date.isEmpty() ? pattern : date;
}

// setTime keeps the time's zone or offset.
QDateTime startOfDay(const QDateTime& dateTime) {
    QDateTime day = dateTime;
    day.setTime(QTime(0, 0));
    return day;
}

QDateTime endOfDay(const QDateTime& dateTime) {
    QDateTime day = dateTime;
    day.setTime(QTime(23, 59, 59, 999));
    return day;
}

bool isSameDay(const QDateTime& a, const QDateTime& b) {
    return a.date() == b.date();
}

bool isDocumentDate(const QDateTime& dateTime) {
    constexpr int kFirstYear = 1900;
    constexpr int kLastYear = 2100;
    const QDate date = dateTime.date();
    return date.isValid() && date.year() >= kFirstYear && date.year() <= kLastYear;
}

}  // namespace core_module
