#pragma once

// The query of the delivery list and of its total amount: one body for both endpoints.

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

struct SaleDeliveryListVo {
    int64_t page = 1;
    int64_t size = 30;
    std::optional<std::string> appKeyWord;
    std::optional<std::vector<int64_t>> customerId;
    std::optional<std::vector<int64_t>> warehouseList;
    std::optional<std::string> startTime;  // "yyyy-MM-dd HH:mm:ss"
    std::optional<std::string> endTime;
    std::optional<std::vector<int64_t>> invoice;
    std::optional<std::vector<int64_t>> nucleus;
    std::optional<bool> examine;  // true shipped, false not shipped

    // Nineteen keys in the server's order, an absent value as null; the keyword trimmed.
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson().
    QString toString() const;

    bool operator==(const SaleDeliveryListVo&) const = default;
};

}  // namespace erp_module
