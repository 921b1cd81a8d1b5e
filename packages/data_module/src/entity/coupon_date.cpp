#include "data_module/src/entity/coupon_date.h"

#include "data_module/generated/json/json_convert.h"

#include <QRegularExpression>

#include <cinttypes>
#include <cstdio>

namespace data_module {

namespace {

constexpr int64_t kCouponDateLimitMs = 8640000000000000;

int64_t couponFloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Qt counts no year 0 (year -1 comes before 1); the written form does (0 is 1 BC).
int couponWrittenYear(int qtYear) {
    return qtYear < 0 ? qtYear + 1 : qtYear;
}
int couponQtYear(int couponWrittenYear) {
    return couponWrittenYear <= 0 ? couponWrittenYear - 1 : couponWrittenYear;
}

std::string couponYearText(int year) {
    char buf[16];
    if (year >= 0 && year <= 9999)
        std::snprintf(buf, sizeof buf, "%04d", year);
    else if (year < 0 && year >= -9999)
        std::snprintf(buf, sizeof buf, "-%04d", -year);
    else
        std::snprintf(buf, sizeof buf, "%c%06d", year < 0 ? '-' : '+', year < 0 ? -year : year);
    return buf;
}

[[noreturn]] void failCouponDate(const std::string& shown) {
    throw CouponDateFormatError("Invalid coupon date: " + shown);
}

}  // namespace

QDateTime CouponDateTime::toDateTime() const {
    return QDateTime::fromMSecsSinceEpoch(couponFloorDiv(microsecondsSinceEpoch, 1000),
                                          isUtc ? Qt::UTC : Qt::LocalTime);
}

std::string couponDateText(const CouponDateTime& date) {
    const int64_t ms = couponFloorDiv(date.microsecondsSinceEpoch, 1000);
    const int micro = static_cast<int>(date.microsecondsSinceEpoch - ms * 1000);
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(ms, date.isUtc ? Qt::UTC : Qt::LocalTime);
    const QDate day = at.date();
    const QTime time = at.time();
    char rest[48];
    std::snprintf(rest, sizeof rest, "-%02d-%02dT%02d:%02d:%02d.%03d", day.month(), day.day(), time.hour(),
                  time.minute(), time.second(), time.msec());
    std::string text = couponYearText(couponWrittenYear(day.year())) + rest;
    if (micro != 0) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%03d", micro);
        text += digits;
    }
    if (date.isUtc) text += 'Z';
    return text;
}

std::optional<CouponDateTime> couponDateFromText(std::string_view text) {
    if (text.empty() || QChar(text.front()).isSpace() || QChar(text.back()).isSpace()) return std::nullopt;
    QString rest = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));

    // A signed year (the written form beyond 0..9999) stands in as a year of the same place in
    // the 400-year cycle, which the converter reads, and is put back afterwards.
    static const QRegularExpression signedYear(QStringLiteral("^([+-])(\\d{6}|\\d{4})(?=-)"));
    std::optional<int> year;
    int standIn = 0;
    if (const auto match = signedYear.match(rest); match.hasMatch()) {
        const bool negative = match.captured(1) == QLatin1String("-");
        if (!negative && match.captured(2).size() == 4) return std::nullopt;
        year = match.captured(2).toInt() * (negative ? -1 : 1);
        standIn = 2000 + ((*year % 400) + 400) % 400;
        rest.replace(0, match.capturedLength(), QString::number(standIn));
    }

    // Digits past the milliseconds are microseconds (more are dropped); the converter keeps
    // milliseconds only, and rounds where it should cut.
    static const QRegularExpression fraction(QStringLiteral("(\\d\\d:\\d\\d:\\d\\d)[.,](\\d+)"));
    int micro = 0;
    if (const auto match = fraction.match(rest); match.hasMatch()) {
        const QString digits = (match.captured(2) + QStringLiteral("000000")).left(6);
        micro = digits.mid(3).toInt();
        rest.replace(match.capturedStart(2) - 1, match.capturedLength(2) + 1,
                     QLatin1Char('.') + digits.left(3));
    }

    QDateTime parsed;
    try {
        parsed = jsonConvert().asT<QDateTime>(json::Json(rest.toStdString())).value();
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (year) {
        const QDate day = parsed.date();
        const QDate moved(couponQtYear(*year + (day.year() - standIn)), day.month(), day.day());
        if (!moved.isValid()) return std::nullopt;
        parsed = parsed.timeSpec() == Qt::OffsetFromUTC
                     ? QDateTime(moved, parsed.time(), Qt::OffsetFromUTC, parsed.offsetFromUtc())
                     : QDateTime(moved, parsed.time(), parsed.timeSpec());
    }
    CouponDateTime date;
    date.isUtc = parsed.timeSpec() != Qt::LocalTime;  // "Z" or an offset
    date.microsecondsSinceEpoch = parsed.toMSecsSinceEpoch() * 1000 + micro;
    return date;
}

std::optional<std::string> normalizeCouponDate(const json::Json& value) {
    if (value.is_null()) return std::nullopt;
    if (value.is_number_integer()) {
        const bool tooLarge =
            value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX);
        const int64_t ms = tooLarge ? 0 : value.get<int64_t>();
        if (tooLarge || ms < -kCouponDateLimitMs || ms > kCouponDateLimitMs) {
            throw CouponDateRangeError(
                "RangeError (millisecondsSinceEpoch): Invalid value: Not in inclusive range "
                "-8640000000000000..8640000000000000: " +
                json::textForm(value));
        }
        return couponDateText(CouponDateTime{ms * 1000, false});
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (couponDateFromText(text)) return text;
        failCouponDate(text);
    }
    failCouponDate(json::textForm(value));
}

}  // namespace data_module
