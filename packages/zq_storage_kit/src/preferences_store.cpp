/*
 * Holds the preferences in a map that mirrors one JSON object file. load() fills the map, value()
 * reads only the map, and set() and remove() write a changed copy to disk before adopting it, so
 * memory moves on only after a successful write. The free functions at the end work on the files
 * alone and know nothing of a loaded store, so after a restore the file has to be loaded again.
 */
#include "zq_storage_kit/src/preferences_store.h"

#include "zq_json_kit/src/json_depth.h"
#include "zq_storage_kit/src/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <nlohmann/json.hpp>

namespace zq_storage_kit {

using Json = nlohmann::ordered_json;

namespace {
std::optional<Json> readObjectFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    Json json = zq_json_kit::parseJsonText(std::string_view(bytes.constData(), bytes.size()));
    // A parse failure shows as a discarded value; valid JSON of another shape, such as [1], is
    // refused as well, because load() walks key and value pairs.
    if (json.is_discarded() || !json.is_object()) {
        if (error) *error = QStringLiteral("not a JSON object: ") + path;
        return std::nullopt;
    }
    return json;
}
}  // namespace

PreferencesStore::PreferencesStore(QString filePath) : filePath_(std::move(filePath)) {}

QString PreferencesStore::defaultFilePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("shared_preferences.json"));
}

QString PreferencesStore::backupPathOf(const QString& filePath) {
    const QFileInfo info(filePath);
    QString name = info.fileName();
    // "shared_preferences.json" has 23 characters, so the insertion at 18 gives
    // "shared_preferences_backup.json". A name without that ending, such as "prefs", becomes
    // "prefs_backup".
    if (name.endsWith(QStringLiteral(".json")))
        name.insert(name.size() - 5, QStringLiteral("_backup"));
    else
        name += QStringLiteral("_backup");
    return info.dir().filePath(name);
}

bool PreferencesStore::load(QString* error) {
    // Cleared first, so a failed load leaves an empty map rather than the entries of an earlier
    // one.
    values_.clear();
    if (!QFileInfo::exists(filePath_)) return true;
    const auto json = readObjectFile(filePath_, error);
    if (!json) return false;
    // Numbers with a fraction, nulls, arrays and objects match no branch. As write() puts out the
    // map alone, the next successful change leaves them out of the file too.
    for (const auto& [key, v] : json->items()) {
        const QString k = QString::fromStdString(key);
        if (v.is_boolean())
            values_[k] = v.get<bool>();
        else if (v.is_number_integer())
            values_[k] = v.get<qint64>();
        else if (v.is_string())
            values_[k] = QString::fromStdString(v.get<std::string>());
    }
    return true;
}

std::optional<PrefValue> PreferencesStore::value(const QString& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool PreferencesStore::set(const QString& key, PrefValue value) {
    // The change is made on a copy, so a failed write leaves values_ as it was.
    auto next = values_;
    next[key] = std::move(value);
    if (!write(next)) return false;
    values_ = std::move(next);
    return true;
}

bool PreferencesStore::remove(const QString& key) {
    // Removing an absent key succeeds without rewriting the file.
    if (!values_.contains(key)) return true;
    auto next = values_;
    next.erase(key);
    if (!write(next)) return false;
    values_ = std::move(next);
    return true;
}

bool PreferencesStore::write(const std::map<QString, PrefValue>& values) const {
    Json json = Json::object();
    for (const auto& [key, v] : values) {
        auto& slot = json[key.toStdString()];
        std::visit(
            [&slot](const auto& x) {
                // The JSON library has no conversion for QString, so text goes through UTF-8;
                // qint64 and bool are assigned directly.
                if constexpr (std::is_same_v<std::decay_t<decltype(x)>, QString>)
                    slot = x.toStdString();
                else
                    slot = x;
            },
            v);
    }
    // A crash while writing leaves the old file whole.
    return !writePrivateFile(filePath_.toStdU16String(), json.dump());
}

namespace {
// A copy through a new private file: QFile::copy would make the copy with the default mode first.
void preferencesCopyPrivately(const QString& from, const QString& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = source.readAll();
    writePrivateFile(to.toStdU16String(), std::string_view(bytes.constData(), bytes.size()));
}
}  // namespace

void backupPreferences(const QString& filePath) {
    const QString backup = PreferencesStore::backupPathOf(filePath);
    // The old backup goes first, so if the copy then fails there is no backup rather than an
    // outdated one.
    QFile::remove(backup);
    preferencesCopyPrivately(filePath, backup);
}

void restorePreferences(const QString& filePath) {
    // Deleted before the backup is examined: each early return below then leaves no file, which
    // load() takes as an empty store.
    QFile::remove(filePath);
    const QString backup = PreferencesStore::backupPathOf(filePath);
    if (!QFileInfo::exists(backup)) return;
    // Parsed before it is copied, since a damaged backup would make the following load fail again.
    if (!readObjectFile(backup, nullptr)) return;
    preferencesCopyPrivately(backup, filePath);
}

}  // namespace zq_storage_kit
