#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace core_module {

// Row types of the upload cache; each selects its FileSyncWorker.
inline constexpr int kUploadTypeMemberHead = 1000;

// One row of the upload cache.
struct PavuUploadFile {
    std::optional<std::int64_t> id;
    std::string path;  // absolute, or relative to the upload base folder
    std::optional<std::string> url;
    std::optional<int> type;
    std::optional<std::string> ext;  // worker-specific (member id, visit sub-task id)
    std::optional<int> doneFlag;
    std::optional<std::string> createdAt;
    std::optional<std::string> updatedAt;

    bool operator==(const PavuUploadFile&) const = default;
    // Keys "id", "path", "url", "type", "ext", "done_flag", "created_at", "updated_at".
    nlohmann::ordered_json toJson() const;
    // Sets a field only when its key is present and not null.
    static PavuUploadFile fromJson(const nlohmann::ordered_json& json);
};

}  // namespace core_module
