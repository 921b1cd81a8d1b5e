#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pos_module {

// The query of the store's inventory report and of its export (which sends no page or size).
struct InventoryReportVo {
    std::optional<int64_t> page;
    std::optional<int64_t> size;
    std::optional<bool> showSpec;
    std::optional<bool> showZeroStock;
    std::optional<std::vector<std::string>> brandIdList;
    std::optional<std::vector<std::string>> categoryIdList;
    std::optional<std::vector<std::string>> goodsName;
    std::optional<std::vector<std::string>> goodsNoList;
    std::optional<std::string> startTime;
    std::optional<std::string> endTime;

    // Present keys only, in the server's order; "showZeroStock" always (null when unset).
    nlohmann::ordered_json toJson() const;

    bool operator==(const InventoryReportVo&) const = default;
};

}  // namespace pos_module
