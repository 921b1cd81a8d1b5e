#pragma once

#include "data_module/generated/json/json_value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace data_module {

// A page of serial numbers of one SKU in a store, asked of the server or of the local serial table.
struct OfflineSerialVo {
    int64_t page = 1;
    int64_t size = 20;
    int64_t storeId = 0;
    std::optional<std::string> keyword;
    std::optional<int64_t> spuId;
    std::optional<int64_t> skuId;
    // Serial numbers to leave out, a set kept in the order they were added.
    std::optional<std::vector<std::string>> filterSet;

    // Every key, none as null; the set as a list holding each number once.
    json::Json toJson() const;

    bool operator==(const OfflineSerialVo&) const = default;
};

}  // namespace data_module
