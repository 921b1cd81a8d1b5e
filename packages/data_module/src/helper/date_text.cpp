/*
 * Turns a date text into English display text by way of Qt. formatDateEnUs parses the text,
 * translates the Unicode pattern into Qt's spelling for that one moment and lets an en_US locale
 * write it; the other public functions wrap it to give an empty text on failure, a left-to-right
 * run, or both. The translated format can contain digits of the time itself, so it must not be
 * reused for another date.
 */
#include "data_module/src/helper/date_text.h"

#include "core_base/src/helper/text_direction.h"
#include "zq_json_kit/src/date_time_text.h"

#include <QDateTime>
#include <QLocale>

namespace data_module {

namespace {

// Quoting keeps Qt from reading letters such as d or h in plain text as fields. Empty text stays
// empty, because a bare pair of quotes would print a quote mark.
QString quotedDateLiteral(const QString& text) {
    if (text.isEmpty()) return {};
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// Pads but does not cut: 7 at width 2 gives "07", 12 at width 1 stays "12".
QString paddedNumber(int value, qsizetype width) {
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

// One run of a pattern letter: a field in Qt's spelling, or the text itself where Qt spells the
// field otherwise or not at all.
struct QtDateField {
    // An empty token tells qtDateFormat to use the literal instead.
    QString token;
    QString literal;
};

// None for a letter the formatter does not know.
std::optional<QtDateField> qtDateField(QChar letter, qsizetype n, const QDateTime& at, bool hasAmPm) {
    const QTime time = at.time();
    switch (letter.unicode()) {
        case 'y':
            return QtDateField{.token = n == 2 ? QStringLiteral("yy") : QStringLiteral("yyyy")};
        case 'M':
        case 'L':
            // Four letters, the full month name, is Qt's longest month field, so longer runs are
            // capped.
            return QtDateField{.token = QString(std::min<qsizetype>(n, 4), QLatin1Char('M'))};
        case 'd':
            return QtDateField{.token = n == 1 ? QStringLiteral("d") : QStringLiteral("dd")};
        case 'E':
            return QtDateField{.token = n <= 3 ? QStringLiteral("ddd") : QStringLiteral("dddd")};
        case 'a':
            return QtDateField{.token = QStringLiteral("AP")};
        case 'H':
            return QtDateField{.token = n == 1 ? QStringLiteral("H") : QStringLiteral("HH")};
        case 'h':
            // Qt's h counts to 12 only when the format has an am/pm field. Without one the hour is
            // worked out here: 0 and 12 give 12, 15 gives 3.
            if (hasAmPm) return QtDateField{.token = n == 1 ? QStringLiteral("h") : QStringLiteral("hh")};
            return QtDateField{.literal = paddedNumber(time.hour() % 12 == 0 ? 12 : time.hour() % 12, n)};
        case 'k':
            // Counts from 1 to 24, so midnight is 24.
            return QtDateField{.literal = paddedNumber(time.hour() == 0 ? 24 : time.hour(), n)};
        case 'K':
            // Counts from 0 to 11, so noon and midnight are both 0.
            return QtDateField{.literal = paddedNumber(time.hour() % 12, n)};
        case 'm':
            return QtDateField{.token = n == 1 ? QStringLiteral("m") : QStringLiteral("mm")};
        case 's':
            return QtDateField{.token = n == 1 ? QStringLiteral("s") : QStringLiteral("ss")};
        case 'S':
            // A fraction of a second, so digits count from the left: 7 ms is "007", which gives
            // "00" for two letters and "00700" for five.
            return QtDateField{.literal =
                                   paddedNumber(time.msec(), 3).leftJustified(n, QLatin1Char('0')).left(n)};
        default:
            return std::nullopt;
    }
}

// An am/pm field outside the quoted texts: Qt then writes h as a 12-hour field.
bool patternHasAmPm(const QString& pattern) {
    bool quoted = false;
    for (const QChar c : pattern) {
        // A doubled quote flips the state twice and so leaves it as it was.
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (!quoted && c == QLatin1Char('a')) return true;
    }
    return false;
}

// The Unicode pattern in Qt's spelling for this time; none when it cannot be formatted.
std::optional<QString> qtDateFormat(const QString& pattern, const QDateTime& at) {
    // Settled before the walk, since an h usually stands before the a, as in "h:mm a".
    const bool hasAmPm = patternHasAmPm(pattern);
    QString format;
    QString pending;  // literal text, quoted as one run: Qt reads '' between two runs as a quote
    const auto flush = [&format, &pending] {
        format += quotedDateLiteral(pending);
        pending.clear();
    };
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('\'')) {
            // Two quotes outside a quoted text stand for one quote mark.
            if (i + 1 < pattern.size() && pattern[i + 1] == QLatin1Char('\'')) {
                pending += QLatin1Char('\'');
                i += 2;
                continue;
            }
            // Collects up to the closing quote, where j stops; a doubled quote inside adds one
            // quote mark and goes on.
            QString literal;
            qsizetype j = i + 1;
            for (;; ++j) {
                if (j >= pattern.size()) return std::nullopt;  // unterminated quote
                if (pattern[j] != QLatin1Char('\'')) {
                    literal += pattern[j];
                } else if (j + 1 < pattern.size() && pattern[j + 1] == QLatin1Char('\'')) {
                    literal += QLatin1Char('\'');
                    ++j;
                } else {
                    break;
                }
            }
            pending += literal;
            i = j + 1;
        } else if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                   (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))) {
            qsizetype n = 1;
            while (i + n < pattern.size() && pattern[i + n] == c) ++n;
            const auto field = qtDateField(c, n, at, hasAmPm);
            // One unknown letter fails the whole pattern rather than printing part of a date.
            if (!field) return std::nullopt;
            // A literal joins the waiting text; a token must flush that text first to keep the
            // pattern's order. "dd/MM" becomes dd'/'MM.
            if (field->token.isEmpty()) {
                pending += field->literal;
            } else {
                flush();
                format += field->token;
            }
            i += n;
        } else {
            pending += c;
            ++i;
        }
    }
    // Text after the last field is still waiting here.
    flush();
    return format;
}

}  // namespace

std::optional<QString> formatDateEnUs(const std::optional<QString>& dateText, const QString& pattern) {
    if (!dateText) return std::nullopt;
    const auto at = zq_json_kit::parseDateTimeText(dateText->toStdString());
    if (!at) return std::nullopt;
    const auto format = qtDateFormat(pattern, *at);
    if (!format) return std::nullopt;
    // The fixed locale keeps month and day names English whatever the system's language.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(*at, *format);
}

QString formatDateEnUsOrEmpty(const std::optional<QString>& dateText, const QString& pattern) {
    return formatDateEnUs(dateText, pattern).value_or(QString());
}

std::optional<QString> displayDateEnUs(const std::optional<QString>& dateText, const QString& pattern) {
    const auto plain = formatDateEnUs(dateText, pattern);
    // Returning early keeps a failure null instead of passing it on as text.
    if (!plain) return std::nullopt;
    return core_module::leftToRightRun(*plain);
}

QString displayDateEnUsOrEmpty(const std::optional<QString>& dateText, const QString& pattern) {
    return core_module::leftToRightRun(formatDateEnUsOrEmpty(dateText, pattern));
}

}  // namespace data_module
