#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

// The server's request for a device's logs, as POST /api/user/heartbeat/checkPosDeviceLog answers it.
struct DeviceLogRequest {
    int64_t id = 0;
    int64_t enterpriseId = 0;
    int64_t companyId = 0;
    int64_t storeId = 0;
};

// The device-log endpoints of the heartbeat service:
//   POST /api/user/heartbeat/checkPosDeviceLog        the request set by askForLogs (asked on every
//                                                     check until stopAsking), else no "info"
//   POST /api/user/heartbeat/createPosDeviceLog       {"udid", "storeId"}: from now on the checks ask
//                                                     for a new id of that store (enterprise and
//                                                     company from setEnterprise)
//   POST /api/user/heartbeat/checkPosDeviceLogChunks  query "uploadId": {"completed", "uploadedChunks"}
//   POST /api/user/heartbeat/uploadPosDeviceLogChunk  multipart "chunkIndex", "totalChunks",
//                                                     "uploadId", "fileName" and the part "file":
//                                                     keeps the chunk; once every chunk of the total is
//                                                     held the upload is completed and its chunks are
//                                                     joined (archive(), and the file <folder>/<fileName>
//                                                     when a folder was set)
// A chunk request that lacks a field, or whose index is outside the total, is refused with code "400".
class DeviceLogStandIn {
public:
    DeviceLogStandIn();
    ~DeviceLogStandIn();
    DeviceLogStandIn(const DeviceLogStandIn&) = delete;
    DeviceLogStandIn& operator=(const DeviceLogStandIn&) = delete;

    void askForLogs(DeviceLogRequest request);
    void stopAsking();
    void setEnterprise(int64_t enterpriseId, int64_t companyId);
    // Where joined archives are written; none: kept in memory only.
    void setArchiveFolder(std::filesystem::path folder);
    // A chunk the server holds already (a resumed upload); it completes nothing by itself.
    void holdChunk(const std::string& uploadId, int index, std::string bytes);
    // The upload counts as completed from now on.
    void markCompleted(const std::string& uploadId);

    // The joined archive of a completed upload.
    std::optional<std::string> archive(const std::string& uploadId) const;
    // The chunk indexes uploaded for the id, in the order they came (repeats included).
    std::vector<int> uploadedIndexes(const std::string& uploadId) const;
    // The (udid, storeId) bodies of createPosDeviceLog so far.
    std::vector<std::pair<std::string, int64_t>> created() const;

    // True when the request was one of the endpoints (and is answered).
    bool serve(const httplib::Request& req, httplib::Response& res);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace devserver
