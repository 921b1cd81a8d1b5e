#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace erp_module {

// The ids of chosen records, as a filter sends them; a record without an id sends 0.
template <class Entity>
std::vector<int64_t> recordIds(const std::vector<Entity>& records) {
    std::vector<int64_t> ids;
    ids.reserve(records.size());
    for (const auto& record : records) {
        if constexpr (std::is_same_v<decltype(record.id), int64_t>)
            ids.push_back(record.id);
        else
            ids.push_back(record.id.value_or(0));
    }
    return ids;
}

}  // namespace erp_module
