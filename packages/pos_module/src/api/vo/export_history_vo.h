#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace pos_module {

// One page of the user's export tasks.
struct ExportHistoryVo {
    int64_t page = 1;
    int64_t size = 20;
    std::optional<std::string> fileName;
    std::optional<std::string> startDate;
    std::optional<std::string> endDate;

    // "page" and "size" always; the filters only when set (an empty file name is set).
    nlohmann::ordered_json toJson() const;

    bool operator==(const ExportHistoryVo&) const = default;
};

}  // namespace pos_module
