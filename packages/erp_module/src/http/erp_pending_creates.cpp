/*
 * Mirrors a map of pending creates to one JSON file. The constructor loads the file once; after
 * that find and startingWith answer copies from memory, while keep and drop change the map first
 * and then have write replace the whole file. current gives the instance shared through DI.
 */
#include "erp_module/src/http/erp_pending_creates.h"

#include "core_base/src/di/di.h"
#include "zq_storage_kit/src/private_files.h"

#include <QFile>
#include <QStandardPaths>

namespace erp_module {

namespace {

nlohmann::ordered_json createJson(const ErpPendingCreate& create) {
    return {{"requestId", create.requestId},
            {"path", create.path},
            {"body", create.body},
            {"savedAt", create.savedAt}};
}

// The object test has to come first, because value() throws on anything else. A missing "savedAt"
// becomes an empty text, while a missing id, path or body rejects the entry.
std::optional<ErpPendingCreate> createOf(const nlohmann::ordered_json& json) {
    if (!json.is_object() || !json.value("requestId", nlohmann::ordered_json()).is_string() ||
        !json.value("path", nlohmann::ordered_json()).is_string() || !json.contains("body"))
        return std::nullopt;
    return ErpPendingCreate{json["requestId"].get<std::string>(), json["path"].get<std::string>(),
                            json["body"], json.value("savedAt", std::string())};
}

}  // namespace

ErpPendingCreates::ErpPendingCreates(QString file) : file_(std::move(file)) {
    if (file_.isEmpty()) return;
    // what an older version left open to others is narrowed first
    zq_storage_kit::narrowPrivateFile(QFile::encodeName(file_).toStdString());
    QFile in(file_);
    if (!in.open(QIODevice::ReadOnly)) return;
    // Parsing with exceptions off gives a discarded value for broken text, which fails the object
    // test below and leaves the map empty.
    const auto json = nlohmann::ordered_json::parse(in.readAll().toStdString(), nullptr, false);
    if (!json.is_object()) return;
    // An entry that createOf rejects is skipped while the others load; the next write then leaves
    // it out of the file.
    for (const auto& [key, value] : json.items())
        if (auto create = createOf(value)) creates_.emplace(key, std::move(*create));
}

std::optional<ErpPendingCreate> ErpPendingCreates::find(const std::string& key) const {
    const auto found = creates_.find(key);
    if (found == creates_.end()) return std::nullopt;
    return found->second;
}

std::vector<std::pair<std::string, ErpPendingCreate>> ErpPendingCreates::startingWith(
    const std::string& prefix) const {
    std::vector<std::pair<std::string, ErpPendingCreate>> found;
    // The map is sorted, so the keys sharing a prefix lie together. With "a1", "b1", "b2", "c1"
    // and the prefix "b", the walk starts at "b1" and stops at "c1". An empty prefix gives them
    // all.
    for (auto it = creates_.lower_bound(prefix); it != creates_.end() && it->first.starts_with(prefix); ++it)
        found.emplace_back(it->first, it->second);
    return found;
}

bool ErpPendingCreates::keep(const std::string& key, ErpPendingCreate create) {
    // An earlier create under the same key is replaced.
    creates_[key] = std::move(create);
    return write();
}

void ErpPendingCreates::drop(const std::string& key) {
    // An unknown key leaves the file untouched.
    if (creates_.erase(key) > 0) write();
}

bool ErpPendingCreates::write() const {
    // Without a file there is nothing to fail, so memory-only use counts as written.
    if (file_.isEmpty()) return true;
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, create] : creates_) json[key] = createJson(create);
    // the bodies hold customers and prices: the user's alone, as the rest of the data folder
    return !zq_storage_kit::writePrivateFile(QFile::encodeName(file_).toStdString(), json.dump());
}

std::shared_ptr<ErpPendingCreates> ErpPendingCreates::current() {
    if (auto registered = core_module::DI::tryGet<ErpPendingCreates>()) return registered;
    // Each call that lands here gets its own empty instance, so what is kept in one is not found
    // through the next.
    return std::make_shared<ErpPendingCreates>();
}

QString ErpPendingCreates::programFile() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/erp_pending_creates.json");
}

}  // namespace erp_module
