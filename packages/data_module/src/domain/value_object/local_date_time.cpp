/*
 * Converts UTC instants to this device's wall-clock time and moves that time to and from ISO text.
 * The current time and a parsed text both pass through localFromUtc(), which sets the fraction of
 * a second aside, because localtime_r knows whole seconds only, and adds it back unchanged. The
 * resulting time carries no zone, so its text names an instant only together with the device's
 * zone rules.
 */
#include "data_module/src/domain/value_object/local_date_time.h"

#include "zq_json_kit/src/date_time_text.h"

#include <cstdio>
#include <ctime>

namespace data_module {

namespace {

using std::chrono::microseconds;
using std::chrono::seconds;

// The local broken-down time of an instant, as a local time point of whole seconds.
std::chrono::local_seconds localSecondsOf(std::time_t instant) {
    std::tm parts{};
    localtime_r(&instant, &parts);
    // tm_year counts from 1900 and tm_mon from 0: 124 and 2 stand for March 2024.
    const auto day = std::chrono::local_days{std::chrono::year{parts.tm_year + 1900} /
                                             std::chrono::month{static_cast<unsigned>(parts.tm_mon + 1)} /
                                             std::chrono::day{static_cast<unsigned>(parts.tm_mday)}};
    return day + std::chrono::hours{parts.tm_hour} + std::chrono::minutes{parts.tm_min} +
           seconds{parts.tm_sec};
}

LocalDateTime localFromUtc(std::chrono::sys_time<microseconds> utc) {
    // Rounds down rather than toward zero, so the remainder is not negative before 1970 either:
    // -0.25 s becomes -1 s plus 0.75 s.
    const auto whole = std::chrono::floor<seconds>(utc);
    return localSecondsOf(static_cast<std::time_t>(whole.time_since_epoch().count())) + (utc - whole);
}

}  // namespace

LocalDateTime localNow() {
    return localFromUtc(std::chrono::floor<microseconds>(std::chrono::system_clock::now()));
}

std::string localIsoText(LocalDateTime time) {
    // Rounding down to the day keeps the time of day between 0 and 24 hours for dates before 1970
    // too.
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss<microseconds> clock{time - day};
    const auto micros = clock.subseconds().count();
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()), static_cast<int>(micros / 1000));
    std::string result(text);
    // 123456 microseconds are written as "123" and then "456"; 123000 stay "123". The buffer can
    // be used again because result already holds its own copy.
    if (micros % 1000 != 0) {
        std::snprintf(text, sizeof text, "%03d", static_cast<int>(micros % 1000));
        result += text;
    }
    return result;
}

std::optional<LocalDateTime> parseIsoDateTime(std::string_view text) {
    const auto read = zq_json_kit::readDateTimeText(text);
    if (!read) return std::nullopt;
    // the instant seen on this device's clock: a local text comes back as the wall time it wrote
    return localFromUtc(std::chrono::sys_time<microseconds>(microseconds(read->microsecondsSinceEpoch)));
}

}  // namespace data_module
