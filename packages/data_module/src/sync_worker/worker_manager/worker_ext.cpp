/*
 * Small helpers for the pulls of the sync workers: a random run mark, a check and log texts for
 * the server's cursor values, and the removal of null entries from a request body. They keep no
 * state between calls.
 */
#include "data_module/src/sync_worker/worker_manager/worker_ext.h"

#include "zq_json_kit/src/convert_rules.h"
#include "zq_json_kit/src/date_time_text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <random>

namespace data_module {

int64_t nextSyncRandom() {
    std::random_device seed;
    std::mt19937 generator(seed());
    std::uniform_int_distribution<int64_t> draw(0, 89999);
    return draw(generator) + 10000;
}

bool isCursorTime(const std::string& serverTime) {
    const std::string_view text = zq_json_kit::trimmedText(serverTime);
    if (text.empty()) return false;
    const bool digits = std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Plain digits count by length alone: "1700000000" (10 digits) passes here, while 9 or 14
    // digits are left to the date-time parser.
    if (digits && text.size() >= 10 && text.size() <= 13) return true;
    return zq_json_kit::parseDateTimeText(text).has_value();
}

std::string cursorAnomalyText(const std::optional<int64_t>& lastMaxId,
                              const std::optional<int64_t>& nextLastMaxId, std::size_t count) {
    auto idText = [](const std::optional<int64_t>& id) {
        return id ? std::to_string(*id) : std::string("null");
    };
    return "lastMaxId=" + idText(lastMaxId) + ", nextLastMaxId=" + idText(nextLastMaxId) +
           ", count=" + std::to_string(count);
}

std::string shortCursorText(const std::string& text) {
    return zq_json_kit::shortenedForLine(text);
}

nlohmann::ordered_json& MapExt::removeNullValues(nlohmann::ordered_json& map) {
    if (!map.is_object()) return map;
    // Erasing gives the iterator of the next entry, so only a kept entry is stepped over. Nulls
    // inside nested objects stay.
    for (auto it = map.begin(); it != map.end();) {
        if (it->is_null()) {
            it = map.erase(it);
        } else {
            ++it;
        }
    }
    return map;
}

}  // namespace data_module
