#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace data_module {

// A fresh random number from 10000 to 99999: the mark that ties together the log lines of one
// run of a pull.
int64_t nextSyncRandom();

// Whether a pull's "serverTime" may become its cursor: a date-time text, or a whole number of
// seconds or milliseconds since 1970 (10 to 13 digits). The cursor goes back to the server on
// every later run, so a value of any other form would spoil them all.
bool isCursorTime(const std::string& serverTime);
// "lastMaxId=…, nextLastMaxId=…, count=…" of a pull's cursor-anomaly line ("null" for no id).
std::string cursorAnomalyText(const std::optional<int64_t>& lastMaxId,
                              const std::optional<int64_t>& nextLastMaxId, std::size_t count);
// A cursor text as a log line shows it (at most 120 bytes).
std::string shortCursorText(const std::string& text);

struct MapExt {
    // Removes every entry whose value is null and answers the same map (request bodies leave
    // out what they do not know). Anything but an object is answered unchanged.
    static nlohmann::ordered_json& removeNullValues(nlohmann::ordered_json& map);
};

}  // namespace data_module
