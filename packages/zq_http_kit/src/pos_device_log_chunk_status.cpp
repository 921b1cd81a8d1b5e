#include "zq_http_kit/src/pos_device_log_chunk_status.h"

#include <cmath>
#include <limits>

namespace zq_http_kit {

PosDeviceLogChunkStatus PosDeviceLogChunkStatus::fromJson(const Json& value) {
    PosDeviceLogChunkStatus status;
    if (!value.is_object()) return status;
    const auto completed = value.find("completed");
    status.completed = completed != value.end() && completed->is_boolean() && completed->get<bool>();
    const auto chunks = value.find("uploadedChunks");
    if (chunks == value.end() || !chunks->is_array()) return status;
    for (const auto& chunk : *chunks) {
        if (!chunk.is_number()) continue;
        const double index = chunk.get<double>();
        // an index no archive can have would only be skipped later; a non-finite one can't be cast
        if (!std::isfinite(index) || index < std::numeric_limits<int>::min() ||
            index > std::numeric_limits<int>::max())
            continue;
        status.uploadedChunks.push_back(static_cast<int>(index));
    }
    return status;
}

}  // namespace zq_http_kit
