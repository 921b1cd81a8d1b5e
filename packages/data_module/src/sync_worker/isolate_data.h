#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace data_module {

// The sync context's session record, mirrored from the UI context by messages; empty at start.
struct IsolateData {
    std::optional<int64_t> userId;
    std::optional<int64_t> storeId;
    std::optional<std::string> companyId;
    std::optional<std::string> companyName;

    void clear() { *this = IsolateData{}; }
};

}  // namespace data_module
