/*
 * Turns raw coupon date values into date texts. normalizeCouponDate sorts a value by its JSON
 * kind: integers go through couponDateText, texts are only tested with couponDateFromText, and the
 * rest throws.
 */
#include "data_module/src/entity/coupon_date.h"

#include "data_module/generated/json/json_convert.h"

#include <cinttypes>
#include <cstdio>

namespace data_module {

namespace {

// Rounds down where plain division rounds towards zero: -1500 / 1000 gives -1, corrected to -2.
// This leaves couponDateText a remainder of 500 microseconds, never a negative one, for instants
// before 1970.
int64_t couponFloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Qt counts no year 0 (year -1 comes before 1); the written form does (0 is 1 BC).
int couponWrittenYear(int qtYear) {
    return qtYear < 0 ? qtYear + 1 : qtYear;
}

// Year 44 gives "0044", -44 gives "-0044" and 12024 gives "+012024".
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

// Being noreturn, it lets normalizeCouponDate end on a call to it without a return value.
[[noreturn]] void failCouponDate(const std::string& shown) {
    throw CouponDateFormatError("Invalid coupon date: " + shown);
}

}  // namespace

std::string couponDateText(const CouponDateTime& date) {
    const int64_t ms = couponFloorDiv(date.microsecondsSinceEpoch, 1000);
    const int micro = static_cast<int>(date.microsecondsSinceEpoch - ms * 1000);
    // For a local date the text depends on the time zone of the machine.
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(ms, date.isUtc ? Qt::UTC : Qt::LocalTime);
    const QDate day = at.date();
    const QTime time = at.time();
    char rest[48];
    std::snprintf(rest, sizeof rest, "-%02d-%02dT%02d:%02d:%02d.%03d", day.month(), day.day(), time.hour(),
                  time.minute(), time.second(), time.msec());
    std::string text = couponYearText(couponWrittenYear(day.year())) + rest;
    // The digits follow the milliseconds directly: .120 and 45 microseconds give .120045.
    if (micro != 0) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%03d", micro);
        text += digits;
    }
    if (date.isUtc) text += 'Z';
    return text;
}

std::optional<CouponDateTime> couponDateFromText(std::string_view text) {
    return zq_json_kit::readDateTimeText(text);
}

std::optional<std::string> normalizeCouponDate(const json::Json& value) {
    if (value.is_null()) return std::nullopt;
    if (value.is_number_integer()) {
        // Tested before the conversion to int64_t, which would turn a huge unsigned number
        // negative: 2^64 - 1 would become -1 and pass the range check.
        const bool tooLarge =
            value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX);
        const int64_t ms = tooLarge ? 0 : value.get<int64_t>();
        if (tooLarge || ms < -zq_json_kit::kDateTimeLimitMs || ms > zq_json_kit::kDateTimeLimitMs) {
            throw CouponDateRangeError(
                "RangeError (millisecondsSinceEpoch): Invalid value: Not in inclusive range "
                "-8640000000000000..8640000000000000: " +
                json::textForm(value));
        }
        // The range check above keeps this product within int64_t: at most 8.64e18, below about
        // 9.22e18.
        return couponDateText(CouponDateTime{ms * 1000, false});
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (couponDateFromText(text)) return text;
        failCouponDate(text);
    }
    // Reached by fractional numbers, booleans, arrays and objects.
    failCouponDate(json::textForm(value));
}

}  // namespace data_module
