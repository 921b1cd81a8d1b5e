#include "core_base/src/helper/app_date_format.h"

#include <QDateTime>
#include <QLocale>

namespace core_module {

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
