#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace pos_module {

// The key figures (and the AI texts) of a date range.
struct SalesStatisticsVo {
    std::string startDate;
    std::string endDate;
    std::string periodType;

    // "startDate", "endDate", "periodType", all texts.
    nlohmann::ordered_json toJson() const;

    bool operator==(const SalesStatisticsVo&) const = default;
};

}  // namespace pos_module
