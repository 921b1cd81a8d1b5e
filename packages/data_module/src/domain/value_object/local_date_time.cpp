#include "data_module/src/domain/value_object/local_date_time.h"

#include <cstdio>
#include <ctime>
#include <regex>

namespace data_module {

namespace {

using std::chrono::microseconds;
using std::chrono::seconds;

// The local broken-down time of an instant, as a local time point of whole seconds.
std::chrono::local_seconds localSecondsOf(std::time_t instant) {
    std::tm parts{};
    localtime_r(&instant, &parts);
    const auto day = std::chrono::local_days{std::chrono::year{parts.tm_year + 1900} /
                                             std::chrono::month{static_cast<unsigned>(parts.tm_mon + 1)} /
                                             std::chrono::day{static_cast<unsigned>(parts.tm_mday)}};
    return day + std::chrono::hours{parts.tm_hour} + std::chrono::minutes{parts.tm_min} +
           seconds{parts.tm_sec};
}

LocalDateTime localFromUtc(std::chrono::sys_time<microseconds> utc) {
    const auto whole = std::chrono::floor<seconds>(utc);
    return localSecondsOf(static_cast<std::time_t>(whole.time_since_epoch().count())) + (utc - whole);
}

int digitsValue(const std::string& digits) {
    return digits.empty() ? 0 : std::stoi(digits);
}

}  // namespace

LocalDateTime localNow() {
    return localFromUtc(std::chrono::floor<microseconds>(std::chrono::system_clock::now()));
}

std::string localIsoText(LocalDateTime time) {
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
    if (micros % 1000 != 0) {
        std::snprintf(text, sizeof text, "%03d", static_cast<int>(micros % 1000));
        result += text;
    }
    return result;
}

std::optional<LocalDateTime> parseIsoDateTime(std::string_view text) {
    static const std::regex kIso(
        R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)");
    std::cmatch m;
    if (!std::regex_match(text.data(), text.data() + text.size(), m, kIso)) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{std::stoi(m[1].str())},
                                           std::chrono::month{static_cast<unsigned>(digitsValue(m[2].str()))},
                                           std::chrono::day{static_cast<unsigned>(digitsValue(m[3].str()))}};
    const int hour = digitsValue(m[4].str());
    const int minute = digitsValue(m[5].str());
    const int second = digitsValue(m[6].str());
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    std::string fraction = m[7].str().substr(0, 6);
    fraction.resize(6, '0');
    const auto sinceMidnight = std::chrono::hours{hour} + std::chrono::minutes{minute} + seconds{second} +
                               microseconds{digitsValue(fraction)};
    const auto wall = std::chrono::local_days{date} + sinceMidnight;
    if (!m[8].matched) return std::chrono::time_point_cast<microseconds>(wall);

    // A zone: the instant it names, seen on this device's clock.
    auto offset = std::chrono::minutes{0};
    if (m[9].matched) {
        const int zoneHours = digitsValue(m[10].str());
        const int zoneMinutes = digitsValue(m[11].str());
        if (zoneHours > 23 || zoneMinutes > 59) return std::nullopt;
        offset = std::chrono::hours{zoneHours} + std::chrono::minutes{zoneMinutes};
        if (m[9].str() == "-") offset = -offset;
    }
    const std::chrono::sys_time<microseconds> utc{wall.time_since_epoch() - offset};
    return localFromUtc(utc);
}

}  // namespace data_module
