/*
 * Parses HTTP range texts into numbers, each function matching one anchored, case-insensitive
 * pattern before it converts the captured digits. Text of the wrong shape and figures beyond 64
 * bits get the same answer: none, or -1 for the unsatisfiable total. The functions share no state,
 * and each compiles its pattern on first use and keeps it.
 */
#include "zq_download_kit/src/range_headers.h"

#include <QRegularExpression>

namespace zq_download_kit {

std::optional<std::pair<int64_t, int64_t>> parseRange(const QString& value) {
    static const QRegularExpression pattern(QStringLiteral("^\\s*bytes=(\\d+)-(\\d*)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(value);
    if (!match.hasMatch()) return std::nullopt;
    bool ok = false;
    const int64_t first = match.captured(1).toLongLong(&ok);
    if (!ok) return std::nullopt;
    int64_t last = kOpenEnd;
    // Both ends are inclusive, so "bytes=5-5" is one byte and valid, while "bytes=9-5" is refused.
    // "bytes=100-" skips this block and gives 100 and kOpenEnd.
    if (!match.captured(2).isEmpty()) {
        last = match.captured(2).toLongLong(&ok);
        if (!ok || last < first) return std::nullopt;
    }
    return std::make_pair(first, last);
}

std::optional<ContentRange> parseContentRange(const QByteArray& value) {
    static const QRegularExpression pattern(QStringLiteral("^\\s*bytes\\s+(\\d+)-(\\d+)/(\\d+|\\*)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(QString::fromLatin1(value));
    if (!match.hasMatch()) return std::nullopt;
    // a figure past 64 bits is no figure: read as 0 it would name another range
    bool firstRead = false, lastRead = false, totalRead = true;
    ContentRange r;
    r.first = match.captured(1).toLongLong(&firstRead);
    r.last = match.captured(2).toLongLong(&lastRead);
    if (match.captured(3) != QLatin1String("*")) r.total = match.captured(3).toLongLong(&totalRead);
    if (!firstRead || !lastRead || !totalRead || r.last < r.first) return std::nullopt;
    return r;
}

int64_t unsatisfiedRangeTotal(const QByteArray& value) {
    static const QRegularExpression pattern(QStringLiteral("^\\s*bytes\\s+\\*/(\\d+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(QString::fromLatin1(value));
    if (!match.hasMatch()) return -1;
    bool read = false;
    const int64_t total = match.captured(1).toLongLong(&read);
    return read ? total : -1;
}

}  // namespace zq_download_kit
