#pragma once

#include "zq_storage_kit/src/preferences_store.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <stdexcept>

namespace zq_storage_kit {

// setValue with a value that is not an integer, a text or a Boolean.
class UnsupportedValueType : public std::invalid_argument {
public:
    UnsupportedValueType() : std::invalid_argument("Value的类型不支持") {}
};

// Small settings under the flavor's prefix ("prod_theme_color_primary") in the preferences store.
//   auto kv = co_await openKVStorage("prod");
//   co_await kv->setValue("language_storage_key", QStringLiteral("fr-FR"));
//   auto tag = co_await kv->get<QString>("language_storage_key");
class KVStorageService {
public:
    explicit KVStorageService(QString prefix, QString filePath = PreferencesStore::defaultFilePath());

    // Loads the preferences file; ready() tells how that went.
    void init();
    // True once the store is loaded; false when the file could not be read (then every operation
    // answers absent or false).
    QCoro::Task<bool> ready();
    const QString& loadError() const { return loadError_; }

    QString prefixedKey(const QString& key) const;

    // T is qint64, QString or bool. A stored value of another kind is a bug of the caller and
    // throws std::logic_error.
    template <class T>
    QCoro::Task<std::optional<T>> get(QString key);

    // Integers, texts and Booleans; anything else throws UnsupportedValueType and stores nothing.
    // False when the store could not write its file.
    QCoro::Task<bool> setValue(QString key, QVariant value);
    QCoro::Task<bool> remove(QString key);

    const QString& prefix() const { return prefix_; }
    const QString& filePath() const { return store_.filePath(); }

private:
    std::optional<PrefValue> read(const QString& key) const;

    QString prefix_;
    PreferencesStore store_;
    bool loaded_ = false;
    bool initCalled_ = false;
    QString loadError_;
};

extern template QCoro::Task<std::optional<qint64>> KVStorageService::get<qint64>(QString);
extern template QCoro::Task<std::optional<QString>> KVStorageService::get<QString>(QString);
extern template QCoro::Task<std::optional<bool>> KVStorageService::get<bool>(QString);

// Opens the store at start-up: a store that loads is backed up; a damaged one is restored from its
// backup (or emptied) and opened again. Throws std::runtime_error when even that cannot be loaded.
QCoro::Task<std::shared_ptr<KVStorageService>> openKVStorage(
    QString prefix, QString filePath = PreferencesStore::defaultFilePath());

}  // namespace zq_storage_kit
