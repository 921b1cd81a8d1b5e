#pragma once

#include <QString>

class QDateTime;

namespace core_module {

// The date patterns in use, always applied with the English locale.
enum class AppDateFormat { format1, format3, format4, format6, format7, format8 };

QString pattern(AppDateFormat format);
// DateExtension.formatAs
QString formatAs(const QDateTime& dateTime, AppDateFormat format);
// A free pattern (such as a company's date format) in the English locale; empty for an invalid date
// or an empty pattern.
QString formatDateOrEmpty(const QDateTime& dateTime, const QString& pattern);

// The same texts as a screen shows them: in a right-to-left language an isolated left-to-right run,
// so "05/03/2024 09:00:00" never reads "09:00:00 05/03/2024". Only for showing: a stored, sent,
// printed or parsed date takes the plain ones above.
QString displayDateAs(const QDateTime& dateTime, AppDateFormat format);
QString displayDateOrEmpty(const QDateTime& dateTime, const QString& pattern);

// The company's date pattern with a time of day: `time` joins a pattern that shows no hour yet. Some
// companies' patterns already carry the time, and a time printed twice wraps a line.
QString withTimeOfDay(const QString& datePattern, const QString& time = QStringLiteral(" HH:mm:ss"));
// The pattern without its time of day, for a date alone: "dd/MM/yyyy HH:mm:ss" gives "dd/MM/yyyy".
// A pattern that starts with its time is answered as it is.
QString withoutTimeOfDay(const QString& pattern);

// The same local day at 00:00:00.000 and at 23:59:59.999.
QDateTime startOfDay(const QDateTime& dateTime);
QDateTime endOfDay(const QDateTime& dateTime);
// Same year, month and day.
bool isSameDay(const QDateTime& a, const QDateTime& b);
// A valid date from 1900 to 2100: no document is dated outside.
bool isDocumentDate(const QDateTime& dateTime);

}  // namespace core_module
