#pragma once

#include "data_module/generated/json/json_value.h"
#include "zq_json_kit/src/date_time_text.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace data_module {

// A coupon's validity date: an instant to the microsecond and whether it is a UTC or a local
// date and time (a text with "Z" or an offset gives UTC, any other text local).
using CouponDateTime = zq_json_kit::DateTimeText;

// An integer date outside +-8640000000000000 milliseconds of 1970; names "millisecondsSinceEpoch".
class CouponDateRangeError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// A date value of another kind, or a text that is no date: "Invalid coupon date: " and the value.
class CouponDateFormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The coupon date rule on one raw JSON value: null gives nothing; an integer (milliseconds since
// 1970 UTC) the text of that instant as local date and time; a date text itself, unchanged.
// Throws CouponDateRangeError or CouponDateFormatError.
std::optional<std::string> normalizeCouponDate(const json::Json& value);

// A date text as the converter reads date-times (couponDateText writes one); nothing when it is
// no date.
std::optional<CouponDateTime> couponDateFromText(std::string_view text);

// 2024-03-05T14:07:09.120, then three digits of microseconds when they are not zero and "Z" for
// UTC; a year beyond 9999 (or before 0) as a sign and six digits.
std::string couponDateText(const CouponDateTime& date);

}  // namespace data_module
