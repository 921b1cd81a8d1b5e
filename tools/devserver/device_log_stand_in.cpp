/*
 * Plays the server's side of a device-log upload from memory: a client polls whether logs are
 * wanted, learns which chunks are already held, and posts the others until the archive can be
 * joined. serve() picks a handler by exact POST path and returns false for anything else, so the
 * caller can go on to other routes. The setters and the HTTP handlers work on one shared Impl
 * state, and each locks its mutex while touching it. A create request feeds back into polling: it
 * becomes the request that later checks report, until stopAsking() or a newer one replaces it.
 */
#include "tools/devserver/device_log_stand_in.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <exception>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace devserver {

namespace {

using DeviceLogJson = nlohmann::ordered_json;

constexpr const char* kDeviceLogJsonType = "application/json;charset=UTF-8";
constexpr const char* kDeviceLogCheckPath = "/api/user/heartbeat/checkPosDeviceLog";
constexpr const char* kDeviceLogCreatePath = "/api/user/heartbeat/createPosDeviceLog";
constexpr const char* kDeviceLogChunksPath = "/api/user/heartbeat/checkPosDeviceLogChunks";
constexpr const char* kDeviceLogUploadPath = "/api/user/heartbeat/uploadPosDeviceLogChunk";

// A default-constructed `info` is JSON null, so the key is still present in answers that carry no
// data.
std::string deviceLogEnvelope(const std::string& code, const std::string& message, DeviceLogJson info) {
    DeviceLogJson body = DeviceLogJson::object();
    body["code"] = code;
    body["message"] = message;
    body["info"] = std::move(info);
    return body.dump();
}

std::optional<std::string> deviceLogField(const httplib::Request& req, const std::string& name) {
    const auto part = req.files.find(name);
    if (part == req.files.end()) return std::nullopt;
    return part->second.content;
}

// The whole text must be consumed: "12" gives 12, while "3x" stops after one of two characters and
// gives none. Negative numbers pass here, so the caller checks the range.
std::optional<int> deviceLogNumber(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    try {
        std::size_t used = 0;
        const int value = std::stoi(*text, &used);
        if (used == text->size()) return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// Joined archives are named by the client: only a plain name may become a file.
bool deviceLogPlainName(const std::string& name) {
    // A separator would let the name leave the archive folder; with a leading slash, the path join
    // would even drop the folder altogether.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace

struct DeviceLogStandIn::Impl {
    struct Upload {
        // Keyed by index, so listing and joining run in ascending order however the chunks
        // arrived.
        std::map<int, std::string> chunks;
        // One entry per accepted post in order of arrival, repeats included; chunks planted by
        // holdChunk() are not entered.
        std::vector<int> arrived;
        bool completed = false;
        // Set only when a post completes the set, so it stays empty after markCompleted() alone.
        std::optional<std::string> joined;
    };

    mutable std::mutex mutex;
    std::optional<DeviceLogRequest> asking;
    int64_t enterpriseId = 1;
    int64_t companyId = 1;
    // Incremented before use: the first created request gets 9001.
    int64_t lastCreatedId = 9000;
    std::optional<std::filesystem::path> archiveFolder;
    std::map<std::string, Upload> uploads;
    std::vector<std::pair<std::string, int64_t>> created;

    void check(httplib::Response& res);
    void create(const httplib::Request& req, httplib::Response& res);
    void chunks(const httplib::Request& req, httplib::Response& res);
    void upload(const httplib::Request& req, httplib::Response& res);
};

DeviceLogStandIn::DeviceLogStandIn() : d(std::make_unique<Impl>()) {}
DeviceLogStandIn::~DeviceLogStandIn() = default;

void DeviceLogStandIn::askForLogs(DeviceLogRequest request) {
    std::lock_guard lock(d->mutex);
    d->asking = request;
}

void DeviceLogStandIn::stopAsking() {
    std::lock_guard lock(d->mutex);
    d->asking.reset();
}

void DeviceLogStandIn::setEnterprise(int64_t enterpriseId, int64_t companyId) {
    std::lock_guard lock(d->mutex);
    d->enterpriseId = enterpriseId;
    d->companyId = companyId;
}

void DeviceLogStandIn::setArchiveFolder(std::filesystem::path folder) {
    std::lock_guard lock(d->mutex);
    d->archiveFolder = std::move(folder);
}

// Creates the upload if it is new. Nothing is joined here, even if this fills the last gap; that
// is tried only when a chunk is posted.
void DeviceLogStandIn::holdChunk(const std::string& uploadId, int index, std::string bytes) {
    std::lock_guard lock(d->mutex);
    d->uploads[uploadId].chunks[index] = std::move(bytes);
}

void DeviceLogStandIn::markCompleted(const std::string& uploadId) {
    std::lock_guard lock(d->mutex);
    d->uploads[uploadId].completed = true;
}

// None both for an unknown upload and for one whose chunks have not been joined yet.
std::optional<std::string> DeviceLogStandIn::archive(const std::string& uploadId) const {
    std::lock_guard lock(d->mutex);
    const auto found = d->uploads.find(uploadId);
    if (found == d->uploads.end()) return std::nullopt;
    return found->second.joined;
}

std::vector<int> DeviceLogStandIn::uploadedIndexes(const std::string& uploadId) const {
    std::lock_guard lock(d->mutex);
    const auto found = d->uploads.find(uploadId);
    return found == d->uploads.end() ? std::vector<int>{} : found->second.arrived;
}

std::vector<std::pair<std::string, int64_t>> DeviceLogStandIn::created() const {
    std::lock_guard lock(d->mutex);
    return d->created;
}

bool DeviceLogStandIn::serve(const httplib::Request& req, httplib::Response& res) {
    if (req.method != "POST") return false;
    if (req.path == kDeviceLogCheckPath)
        d->check(res);
    else if (req.path == kDeviceLogCreatePath)
        d->create(req, res);
    else if (req.path == kDeviceLogChunksPath)
        d->chunks(req, res);
    else if (req.path == kDeviceLogUploadPath)
        d->upload(req, res);
    else
        return false;
    return true;
}

void DeviceLogStandIn::Impl::check(httplib::Response& res) {
    // Stays null when no logs are wanted, which the client receives as "info": null.
    DeviceLogJson info;
    {
        std::lock_guard lock(mutex);
        if (asking)
            info = {{"id", asking->id},
                    {"enterpriseId", asking->enterpriseId},
                    {"companyId", asking->companyId},
                    {"storeId", asking->storeId}};
    }
    res.set_content(deviceLogEnvelope("1", "success", std::move(info)), kDeviceLogJsonType);
}

void DeviceLogStandIn::Impl::create(const httplib::Request& req, httplib::Response& res) {
    // With exceptions turned off, malformed JSON yields a discarded value, which the is_object()
    // test below refuses like any other wrong body.
    const auto body = DeviceLogJson::parse(req.body, nullptr, false);
    if (!body.is_object() || !body.contains("udid") || !body["udid"].is_string() ||
        !body.contains("storeId") || !body["storeId"].is_number_integer()) {
        res.set_content(deviceLogEnvelope("400", "udid and storeId are required", DeviceLogJson()),
                        kDeviceLogJsonType);
        return;
    }
    {
        std::lock_guard lock(mutex);
        const int64_t storeId = body["storeId"].get<int64_t>();
        created.emplace_back(body["udid"].get<std::string>(), storeId);
        // Replaces whatever was being asked, including a request set through askForLogs().
        asking = DeviceLogRequest{++lastCreatedId, enterpriseId, companyId, storeId};
    }
    res.set_content(deviceLogEnvelope("1", "success", DeviceLogJson()), kDeviceLogJsonType);
}

void DeviceLogStandIn::Impl::chunks(const httplib::Request& req, httplib::Response& res) {
    const std::string uploadId = req.get_param_value("uploadId");
    if (uploadId.empty()) {
        res.set_content(deviceLogEnvelope("400", "uploadId is required", DeviceLogJson()),
                        kDeviceLogJsonType);
        return;
    }
    DeviceLogJson info = DeviceLogJson::object();
    {
        std::lock_guard lock(mutex);
        const auto found = uploads.find(uploadId);
        DeviceLogJson held = DeviceLogJson::array();
        if (found != uploads.end())
            for (const auto& [index, bytes] : found->second.chunks) held.push_back(index);
        // Reads the flag and does not compare chunk counts. An unknown upload is no error: it
        // answers false with an empty list, so a client starts from the first chunk.
        info["completed"] = found != uploads.end() && found->second.completed;
        info["uploadedChunks"] = std::move(held);
    }
    res.set_content(deviceLogEnvelope("1", "success", std::move(info)), kDeviceLogJsonType);
}

void DeviceLogStandIn::Impl::upload(const httplib::Request& req, httplib::Response& res) {
    const auto index = deviceLogNumber(deviceLogField(req, "chunkIndex"));
    const auto total = deviceLogNumber(deviceLogField(req, "totalChunks"));
    const auto uploadId = deviceLogField(req, "uploadId");
    const auto fileName = deviceLogField(req, "fileName");
    const auto file = req.files.find("file");
    // The index bounds also force a total of at least 1. The "id" is a request parameter, apart
    // from the multipart fields, and must equal the "uploadId" field.
    if (!req.is_multipart_form_data() || !index || !total || !uploadId || uploadId->empty() || !fileName ||
        file == req.files.end() || *index < 0 || *index >= *total || req.get_param_value("id") != *uploadId) {
        res.set_content(
            deviceLogEnvelope("400", "a chunk needs its fields, its file and a matching id", DeviceLogJson()),
            kDeviceLogJsonType);
        return;
    }
    // Filled under the lock and used after it, so the disk write does not hold up other requests.
    std::optional<std::filesystem::path> joinedFile;
    std::string joined;
    {
        std::lock_guard lock(mutex);
        auto& upload = uploads[*uploadId];
        // A repeated index replaces the earlier bytes but is still recorded as another arrival.
        upload.chunks[*index] = file->second.content;
        upload.arrived.push_back(*index);
        bool whole = true;
        // Measured against this post's own total: with 0 and 2 held of 3, the loop stops at 1 and
        // nothing is joined. Planted chunks count too.
        for (int i = 0; i < *total && whole; ++i) whole = upload.chunks.contains(i);
        if (whole) {
            for (int i = 0; i < *total; ++i) joined += upload.chunks[i];
            upload.completed = true;
            upload.joined = joined;
            if (archiveFolder && deviceLogPlainName(*fileName)) joinedFile = *archiveFolder / *fileName;
        }
    }
    // Truncation makes a later join under the same name replace the file's former content.
    if (joinedFile) std::ofstream(*joinedFile, std::ios::binary | std::ios::trunc) << joined;
    res.set_content(deviceLogEnvelope("1", "success", true), kDeviceLogJsonType);
}

}  // namespace devserver
