#pragma once

#include <QString>

#include <optional>

namespace data_module {

// Server and stored date texts for display: an ISO-8601 date, optionally "T" or a blank and a time
// of day, optionally "Z" or an offset (then it is a UTC time, shown in UTC), formatted in English
// (en_US) with a Unicode date pattern such as "dd/MM/yyyy HH:mm:ss" or "MMM d, yyyy". Whatever
// goes wrong, the answer is "" (or null).
QString formatDateEnUsOrEmpty(const std::optional<QString>& dateText, const QString& pattern);
std::optional<QString> formatDateEnUs(const std::optional<QString>& dateText, const QString& pattern);

// The same as a screen shows it: in a right-to-left language an isolated left-to-right run. Only
// for showing: a stored, sent, printed or parsed date takes the plain ones above.
QString displayDateEnUsOrEmpty(const std::optional<QString>& dateText, const QString& pattern);
std::optional<QString> displayDateEnUs(const std::optional<QString>& dateText, const QString& pattern);

}  // namespace data_module
