#pragma once

// The range headers a download reads and writes: its own Range header and the server's
// Content-Range answer. Plain functions over header texts.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace zq_download_kit {

// The last byte of a range without an end ("bytes=first-").
inline constexpr int64_t kOpenEnd = std::numeric_limits<int64_t>::max();

// "bytes=first-last" or "bytes=first-" (last kOpenEnd); none for anything else, suffix and
// multi-ranges included.
std::optional<std::pair<int64_t, int64_t>> parseRange(const QString& value);

// "bytes X-Y/T" with T a number or "*" (then -1).
struct ContentRange {
    int64_t first = 0, last = 0, total = -1;
};
std::optional<ContentRange> parseContentRange(const QByteArray& value);

// The total of an unsatisfiable-range answer, "bytes */T"; -1 when it has none.
int64_t unsatisfiedRangeTotal(const QByteArray& value);

}  // namespace zq_download_kit
