#pragma once

#include "zq_http_kit/src/http_types.h"

#include <vector>

namespace zq_http_kit {

// What the server holds of one device-log archive: done, or the chunk indexes it has.
struct PosDeviceLogChunkStatus {
    bool completed = false;
    std::vector<int> uploadedChunks;

    // Lenient: anything but a map reads as nothing received; "completed" counts only when it is
    // exactly true, and only the numbers of "uploadedChunks" are taken.
    static PosDeviceLogChunkStatus fromJson(const Json& value);

    bool operator==(const PosDeviceLogChunkStatus&) const = default;
};

}  // namespace zq_http_kit
