#pragma once

#include <QString>

#include <map>
#include <optional>
#include <variant>

namespace zq_storage_kit {

// A stored setting: an integer, a text or a Boolean.
using PrefValue = std::variant<qint64, QString, bool>;

// The key-value preferences of the installation: one JSON object file, read whole at load and
// written whole (to a temporary file renamed over the old one) at every change.
class PreferencesStore {
public:
    explicit PreferencesStore(QString filePath);

    // "shared_preferences.json" in the application-support folder.
    static QString defaultFilePath();
    // Beside the file, "_backup" before ".json".
    static QString backupPathOf(const QString& filePath);

    // A missing file is an empty store. False, with the reason, when the file cannot be read or is
    // not a JSON object; entries of other kinds than the three are left out.
    bool load(QString* error = nullptr);

    std::optional<PrefValue> value(const QString& key) const;
    // False when the file cannot be written; the store then keeps what the file holds.
    bool set(const QString& key, PrefValue value);
    bool remove(const QString& key);

    const QString& filePath() const { return filePath_; }

private:
    bool write(const std::map<QString, PrefValue>& values) const;

    QString filePath_;
    std::map<QString, PrefValue> values_;
};

// Replaces the backup by a copy of the preferences file. Failures are ignored: the backup is a
// convenience, start-up goes on without it.
void backupPreferences(const QString& filePath);
// Deletes the (damaged) preferences file and puts the backup in its place when the backup is a
// readable JSON object; otherwise the store starts empty.
void restorePreferences(const QString& filePath);

}  // namespace zq_storage_kit
