/*
 * Converts an upload cache row to and from JSON. Writing puts every key, with null for an absent
 * value, and reading treats null like a missing key, so absent fields survive a round trip.
 */
#include "core_base/src/ui/file_picker/cache/pavu_upload_file.h"

#include <nlohmann/json.hpp>

namespace core_module {

namespace {
template <class T>
void putOptional(nlohmann::ordered_json& json, const char* key, const std::optional<T>& value) {
    // Both branches build a JSON value, because the conditional needs one common type.
    json[key] = value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}
template <class T>
void readOptional(const nlohmann::ordered_json& json, const char* key, std::optional<T>& field) {
    // The contains test comes first because operator[] on a const object requires the key to
    // exist. A value of the wrong type makes get throw.
    if (json.contains(key) && !json[key].is_null()) field = json[key].get<T>();
}
}  // namespace

nlohmann::ordered_json PavuUploadFile::toJson() const {
    // ordered_json keeps the order of insertion, so the order of the lines below is the order of
    // the keys in the output.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    putOptional(json, "id", id);
    json["path"] = path;
    putOptional(json, "url", url);
    putOptional(json, "type", type);
    putOptional(json, "ext", ext);
    putOptional(json, "done_flag", doneFlag);
    putOptional(json, "created_at", createdAt);
    putOptional(json, "updated_at", updatedAt);
    return json;
}

PavuUploadFile PavuUploadFile::fromJson(const nlohmann::ordered_json& json) {
    PavuUploadFile row;
    readOptional(json, "id", row.id);
    // path is a plain string, not an optional, so it is read by hand; without a value it stays
    // empty.
    if (json.contains("path") && !json["path"].is_null()) row.path = json["path"].get<std::string>();
    readOptional(json, "url", row.url);
    readOptional(json, "type", row.type);
    readOptional(json, "ext", row.ext);
    readOptional(json, "done_flag", row.doneFlag);
    readOptional(json, "created_at", row.createdAt);
    readOptional(json, "updated_at", row.updatedAt);
    return row;
}

}  // namespace core_module
