#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace data_module {

// A wall-clock time of this device, kept to the microsecond (the stored texts carry them, which a
// millisecond clock type would lose).
using LocalDateTime = std::chrono::local_time<std::chrono::microseconds>;

LocalDateTime localNow();

// "2024-03-05T10:20:30.123", with three more digits when the microseconds are not zero; no zone.
std::string localIsoText(LocalDateTime time);

// A date or date-time text as zq_json_kit::readDateTimeText reads it ("2024-03-05",
// "20240305T102030", "2024-03-05 10:20:30,5", "...Z", "...+03:00"; fields beyond their range
// carry); a time with a zone becomes this device's local time. None for text that is no date.
std::optional<LocalDateTime> parseIsoDateTime(std::string_view text);

}  // namespace data_module
