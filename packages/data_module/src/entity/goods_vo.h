#pragma once

#include "data_module/generated/json/json_value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace data_module {

// What the goods list sorts by.
enum class GoodsSortField { sales, stock, newProducts };

// The sort field as the goods query carries it: "sales", "stock" or "new".
std::string sortFieldText(GoodsSortField field);

// A goods search of the cashier's goods list. The record itself goes to the local goods search;
// its body only appears in the goods list's log line.
struct GoodsVo {
    int64_t page = 1;
    int64_t size = 20;
    std::optional<int64_t> category;  // first-level category id; none for all
    std::optional<std::string> keyword;
    int64_t storeId = 0;
    std::optional<std::vector<int64_t>> goodIdList;  // goods found through a serial number
    std::optional<int64_t> activityType;             // promotion activity filter
    std::optional<std::string> sortField;            // "new", "stock", anything else sorts by sales
    std::optional<bool> sortDesc;

    // Always "size" 20, "pageType" 0 and "category" [0], whatever the fields hold; none as null.
    json::Json toJson() const;

    bool operator==(const GoodsVo&) const = default;
};

}  // namespace data_module
