#include "zq_json_kit/src/date_time_text.h"

#include <array>

namespace zq_json_kit {

namespace {

constexpr int64_t kMsPerDay = 86400000;

int64_t floorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

int64_t floorMod(int64_t a, int64_t b) {
    return a - floorDiv(a, b) * b;
}

// Days since 1970-01-01 of a proleptic Gregorian date; the year counts 0 (1 BC) as texts do.
int64_t daysFromCivil(int64_t year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const int64_t era = floorDiv(year, 400);
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The fields as written, not yet checked against their ranges.
struct DateTimeFields {
    int64_t year = 0;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int microsecond = 0;
    std::optional<int> offsetMinutes;  // none: no zone, a local date-time
};

class DateTimeScanner {
public:
    explicit DateTimeScanner(std::string_view text) : text_(text) {}

    // The whole text with a year of exactly yearDigits digits.
    std::optional<DateTimeFields> scan(int yearDigits) {
        DateTimeFields f;
        const int64_t sign = take('-') ? -1 : 1;
        if (sign > 0) take('+');
        for (int i = 0; i < yearDigits; ++i) {
            if (!digitAt(at_)) return std::nullopt;
            f.year = f.year * 10 + (text_[at_++] - '0');
        }
        f.year *= sign;
        take('-');
        const auto month = twoDigits();
        take('-');
        const auto day = month ? twoDigits() : std::nullopt;
        if (!day) return std::nullopt;
        f.month = *month;
        f.day = *day;
        if (atEnd()) return f;
        if (!take('T') && !take(' ')) return std::nullopt;
        if (!scanTime(f)) return std::nullopt;
        if (!scanZone(f)) return std::nullopt;
        if (!atEnd()) return std::nullopt;
        return f;
    }

private:
    bool atEnd() const { return at_ == text_.size(); }
    bool digitAt(std::size_t i) const { return i < text_.size() && text_[i] >= '0' && text_[i] <= '9'; }
    bool take(char c) {
        if (atEnd() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    std::optional<int> twoDigits() {
        if (!digitAt(at_) || !digitAt(at_ + 1)) return std::nullopt;
        const int value = (text_[at_] - '0') * 10 + (text_[at_ + 1] - '0');
        at_ += 2;
        return value;
    }
    // ":" and two digits, or two digits; nothing is taken when they are not there.
    std::optional<int> nextTwoDigits() {
        const std::size_t start = at_;
        take(':');
        if (auto value = twoDigits()) return value;
        at_ = start;
        return std::nullopt;
    }

    bool scanTime(DateTimeFields& f) {
        const auto hour = twoDigits();
        if (!hour) return false;
        f.hour = *hour;
        const auto minute = nextTwoDigits();
        if (!minute) return true;
        f.minute = *minute;
        const auto second = nextTwoDigits();
        if (!second) return true;
        f.second = *second;
        if (!take('.') && !take(',')) return true;
        if (!digitAt(at_)) return false;
        // the first six digits are microseconds; the rest are read and dropped
        int counted = 0;
        while (digitAt(at_)) {
            if (counted < 6) {
                f.microsecond = f.microsecond * 10 + (text_[at_] - '0');
                ++counted;
            }
            ++at_;
        }
        for (; counted < 6; ++counted) f.microsecond *= 10;
        return true;
    }

    // A zone is optional; false only for one that starts and is not finished.
    bool scanZone(DateTimeFields& f) {
        const std::size_t start = at_;
        take(' ');
        if (take('Z') || take('z')) {
            f.offsetMinutes = 0;
            return true;
        }
        const int sign = take('+') ? 1 : (take('-') ? -1 : 0);
        if (sign == 0) {
            at_ = start;
            return true;
        }
        const auto hours = twoDigits();
        if (!hours) return false;
        const int minutes = nextTwoDigits().value_or(0);
        f.offsetMinutes = sign * (*hours * 60 + minutes);
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

int64_t localOffsetMsAt(int64_t instantMs) {
    return QDateTime::fromMSecsSinceEpoch(instantMs, Qt::LocalTime).offsetFromUtc() * 1000LL;
}

// The instant at which local clocks show this wall time (given as milliseconds since 1970 as if
// it were UTC). A wall time skipped when clocks went forward is read with the offset before the
// change (02:30 becomes 03:30); one shown twice when they went back is the later one.
int64_t localInstantOf(int64_t wallMs) {
    const int64_t guess = wallMs - localOffsetMsAt(wallMs);
    return wallMs - localOffsetMsAt(guess);
}

// The instant of the fields, each carrying into the next larger unit.
std::optional<DateTimeText> instantOf(const DateTimeFields& f) {
    const int64_t monthIndex = f.month - 1;
    const int64_t year = f.year + floorDiv(monthIndex, 12);
    const int month = static_cast<int>(floorMod(monthIndex, 12)) + 1;
    const int64_t days = daysFromCivil(year, month, 1) + (f.day - 1);
    const int64_t timeMs = ((f.hour * 60LL + f.minute) * 60 + f.second) * 1000 + f.microsecond / 1000;
    const int microsecond = f.microsecond % 1000;

    const int64_t wallMs = days * kMsPerDay + timeMs;
    const int64_t ms = f.offsetMinutes ? wallMs - *f.offsetMinutes * 60000LL : localInstantOf(wallMs);
    if (ms < -kDateTimeLimitMs || ms > kDateTimeLimitMs || (ms == kDateTimeLimitMs && microsecond > 0))
        return std::nullopt;
    return DateTimeText{.microsecondsSinceEpoch = ms * 1000 + microsecond,
                        .isUtc = f.offsetMinutes.has_value()};
}

}  // namespace

QDateTime DateTimeText::toDateTime() const {
    return QDateTime::fromMSecsSinceEpoch(floorDiv(microsecondsSinceEpoch, 1000),
                                          isUtc ? Qt::UTC : Qt::LocalTime);
}

std::optional<DateTimeText> readDateTimeText(std::string_view text) {
    // the year takes as many digits as it can and leaves the rest to month and day ("20240305")
    for (const int yearDigits : std::array{6, 5, 4}) {
        if (auto fields = DateTimeScanner(text).scan(yearDigits)) return instantOf(*fields);
    }
    return std::nullopt;
}

std::optional<QDateTime> parseDateTimeText(std::string_view text) {
    if (auto read = readDateTimeText(text)) return read->toDateTime();
    return std::nullopt;
}

}  // namespace zq_json_kit
