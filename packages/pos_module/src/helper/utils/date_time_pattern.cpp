#include "pos_module/src/helper/utils/date_time_pattern.h"

namespace pos_module {

namespace {

// Whether the pattern shows an hour: an 'h' or 'H' outside a quoted literal.
bool showsHour(const QString& pattern) {
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('h') || c == QLatin1Char('H')))
            return true;
    }
    return false;
}

}  // namespace

QString withTimeOfDay(const QString& datePattern) {
    if (showsHour(datePattern)) return datePattern;
    return datePattern + QStringLiteral(" HH:mm:ss");
}

}  // namespace pos_module
