#pragma once

#include "zq_storage_kit/src/storage_cipher.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <vector>

namespace zq_storage_kit {

using Json = nlohmann::ordered_json;

// JSON documents kept as one encrypted file per key in a folder of the application-support folder.
// The file name is the standard Base64 of the key's UTF-8 bytes ("/" in it makes a sub-folder).
//   co_await files->saveList("country_list", items);
//   auto countries = co_await files->getList<Country>("country_list", Country::fromJson);
class FileStorageService {
public:
    // baseDir: where the store's folder lies; the application-support folder by default.
    explicit FileStorageService(QString baseDir = defaultBaseDir());

    static QString defaultBaseDir();
    // The store's folder name of a flavor ("dev", "uat", "prod"): "com.dorvantis.storage.prod".
    static QString storeNameFor(const QString& flavorName) {
        return QStringLiteral("com.dorvantis.storage.") + flavorName;
    }

    // Names the store's folder and takes the cipher setting of the installation. False when that
    // setting is malformed: the store then reads nothing and writes nothing.
    bool init(QString storeName);
    bool init(QString storeName, CipherSettings cipher);
    // Whether init ran and the store is usable.
    QCoro::Task<bool> ready();

    // The store's folder, created with its missing parents.
    QString storageDirectory() const;
    QString fileFor(const QString& key) const;
    static QString fileNameOf(const QString& key);

    // The decrypted text (malformed UTF-8 replaced); absent when there is no file or it does not
    // decrypt.
    std::optional<QString> readText(const QString& key) const;
    // Writes a temporary file beside the old one and renames it over it, so a crash keeps the old
    // record. False when anything fails.
    bool writeText(const QString& key, const QString& text) const;

    // False when the value could not be encoded or written.
    QCoro::Task<bool> save(QString key, Json value);
    // Stored as a JSON array of the items' JSON texts.
    QCoro::Task<bool> saveList(QString key, std::vector<Json> items);
    // Deletes the record; true when none is left.
    QCoro::Task<bool> remove(QString key);

    // Absent when nothing is stored or what is stored is no readable object (a throwing conversion
    // included).
    template <class T>
    QCoro::Task<std::optional<T>> readObject(QString key, std::function<T(const Json&)> fromJson) {
        co_await ready();
        std::optional<T> out;
        visitObject(key, [&](const Json& json) { out = fromJson(json); });
        co_return out;
    }

    // Empty when nothing is stored or the file is damaged or foreign. Elements may be objects or
    // JSON texts of objects; one element of another kind spoils the whole list.
    template <class T>
    QCoro::Task<std::vector<T>> getList(QString key, std::function<T(const Json&)> fromJson) {
        co_await ready();
        std::vector<T> out;
        if (!visitList(key, [&](const Json& json) { out.push_back(fromJson(json)); })) out.clear();
        co_return out;
    }

private:
    // True when a stored object was handed to visit (and visit did not throw).
    bool visitObject(const QString& key, const std::function<void(const Json&)>& visit) const;
    // False when the list could not be read whole.
    bool visitList(const QString& key, const std::function<void(const Json&)>& visit) const;
    std::optional<QByteArray> readPlain(const QString& key, bool* missing) const;

    QString baseDir_;
    QString storageDir_;
    std::optional<StorageCipher> cipher_;
};

}  // namespace zq_storage_kit
