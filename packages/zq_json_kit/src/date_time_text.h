#pragma once

// The one reader of date-time texts from outside (server answers, stored server records). Every
// converter that turns a text into a date and time goes through it.

#include <QDateTime>

#include <cstdint>
#include <optional>
#include <string_view>

namespace zq_json_kit {

// Instants further than this from 1970-01-01T00:00:00Z are refused.
inline constexpr int64_t kDateTimeLimitMs = 8640000000000000;

// A date and time read from a text: the instant to the microsecond, and whether the text named a
// zone (then it is a UTC date-time) or not (a local one).
struct DateTimeText {
    int64_t microsecondsSinceEpoch = 0;
    bool isUtc = false;

    QDateTime toDateTime() const;  // to the millisecond, in UTC or local time as held
    bool operator==(const DateTimeText&) const = default;
};

// Reads "[+-]YYYY[YY]-?MM-?DD" with optionally "T" or a blank and "HH[:?mm[:?ss[.,fraction]]]",
// then optionally " ?Z" or " ?+HH[:?mm]". Fields beyond their range carry into the next unit
// ("2024-13-01" is 2025-01-01); the first six fraction digits count. Nothing may stand before or
// after. None when the text is no such date or lies outside kDateTimeLimitMs.
std::optional<DateTimeText> readDateTimeText(std::string_view text);

// The same, as a QDateTime (to the millisecond): Qt::UTC with a zone, else Qt::LocalTime.
std::optional<QDateTime> parseDateTimeText(std::string_view text);

}  // namespace zq_json_kit
