#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pos_module {

// The query of the POS order lists (sales and refund records). Unset filters are none.
struct OrderListVo {
    int64_t page = 1;
    int64_t size = 20;  // kept for callers; the body always asks 20 a page
    std::optional<std::vector<std::string>> refundStatusList;
    std::optional<std::vector<std::string>> numberList;
    std::optional<std::vector<std::string>> subNumberList;
    std::optional<std::vector<int64_t>> customerIdList;
    std::optional<std::vector<std::string>> customerNameList;
    std::optional<std::vector<std::string>> retailerIdList;
    std::optional<std::string> startTime;
    std::optional<std::string> endTime;
    std::optional<std::string> startDate;
    std::optional<std::string> endDate;
    std::optional<std::string> appSearchKeyword;
    std::optional<bool> needItem;
    std::optional<std::vector<std::string>> refundTypeList;
    std::optional<std::string> serialNumber;
    std::optional<std::string> data;
    std::optional<std::vector<std::string>> goods;
    std::optional<std::string> minAmount;
    std::optional<std::string> maxAmount;
    std::optional<std::vector<int64_t>> promotionTypes;
    std::optional<int64_t> paymentStatus;
    std::optional<int64_t> orderStatus;
    std::optional<std::string> peopleName;
    std::optional<std::string> refundPeopleName;
    std::optional<int64_t> orderType;

    // The request body: the list and time keys and "orderType" always (null when unset), the other
    // filters only when they carry something; an inverted amount range is sent the right way round.
    nlohmann::ordered_json toJson() const;

    bool operator==(const OrderListVo&) const = default;
};

}  // namespace pos_module
