/*
 * Keeps small typed settings on top of a PreferencesStore. The coroutine operations first await
 * ready(), which loads the store on first use, and then check loaded_, so a store that did not
 * load is neither read nor written. Values travel as PrefValue: setValue turns a QVariant into one
 * of its three kinds and get<T> asks for exactly that kind. openKVStorage wraps this in the
 * start-up order of load, then backup, or else restore and a second load.
 */
#include "zq_storage_kit/src/kv_storage_service.h"

#include <QMetaType>

namespace zq_storage_kit {

KVStorageService::KVStorageService(QString prefix, QString filePath)
    : prefix_(std::move(prefix)), store_(std::move(filePath)) {}

void KVStorageService::init() {
    // Set before the outcome is known, so ready() does not retry a failed load; only another
    // init() does.
    initCalled_ = true;
    loadError_.clear();
    loaded_ = store_.load(&loadError_);
}

QCoro::Task<bool> KVStorageService::ready() {
    if (!initCalled_) init();
    co_return loaded_;
}

QString KVStorageService::prefixedKey(const QString& key) const {
    // Prefix "prod" and key "theme" give "prod_theme"; an empty prefix adds no underscore.
    return prefix_.isEmpty() ? key : prefix_ + QLatin1Char('_') + key;
}

std::optional<PrefValue> KVStorageService::read(const QString& key) const {
    if (!loaded_) return std::nullopt;
    return store_.value(prefixedKey(key));
}

template <class T>
QCoro::Task<std::optional<T>> KVStorageService::get(QString key) {
    co_await ready();
    const auto value = read(key);
    // Tests presence, not content: a stored false or 0 is still returned.
    if (!value) co_return std::nullopt;
    if (!std::holds_alternative<T>(*value))
        throw std::logic_error("stored value of " + prefixedKey(key).toStdString() + " has another type");
    co_return std::get<T>(*value);
}

template QCoro::Task<std::optional<qint64>> KVStorageService::get<qint64>(QString);
template QCoro::Task<std::optional<QString>> KVStorageService::get<QString>(QString);
template QCoro::Task<std::optional<bool>> KVStorageService::get<bool>(QString);

QCoro::Task<bool> KVStorageService::setValue(QString key, QVariant value) {
    co_await ready();
    PrefValue stored;
    switch (value.typeId()) {
        // The type is checked before loaded_, so an unsupported value throws even when the store
        // did not load. All listed integer types widen to qint64, which is why an int 5 is read
        // back with get<qint64>; Double and ULongLong reach the default branch.
        case QMetaType::Bool:
            stored = value.toBool();
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            stored = value.toLongLong();
            break;
        case QMetaType::QString:
            stored = value.toString();
            break;
        default:
            throw UnsupportedValueType();
    }
    if (!loaded_) co_return false;
    co_return store_.set(prefixedKey(key), std::move(stored));
}

QCoro::Task<bool> KVStorageService::remove(QString key) {
    co_await ready();
    if (!loaded_) co_return false;
    co_return store_.remove(prefixedKey(key));
}

QCoro::Task<std::shared_ptr<KVStorageService>> openKVStorage(QString prefix, QString filePath) {
    auto store = std::make_shared<KVStorageService>(prefix, filePath);
    store->init();
    if (co_await store->ready()) {
        // Only a file that has just loaded is copied, so a damaged one cannot replace the last
        // good backup.
        backupPreferences(filePath);
        co_return store;
    }
    restorePreferences(filePath);
    auto second = std::make_shared<KVStorageService>(prefix, filePath);
    second->init();
    if (!co_await second->ready())
        throw std::runtime_error("preferences cannot be loaded: " + second->loadError().toStdString());
    co_return second;
}

}  // namespace zq_storage_kit
