#pragma once

#include "core_base/src/base/either.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <list>
#include <unordered_map>

class QNetworkAccessManager;

namespace core_module {

// Pictures fetched by address and kept as their encoded bytes, least recently used dropped first
// once either limit is passed.
class ImageCache {
public:
    static ImageCache& instance();
    ImageCache();
    ~ImageCache();

    void setMaximumSize(int entries);
    void setMaximumSizeBytes(int64_t bytes);
    int maximumSize() const { return maxEntries_; }
    int64_t maximumSizeBytes() const { return maxBytes_; }
    int size() const { return static_cast<int>(entries_.size()); }
    int64_t sizeBytes() const { return bytes_; }

    // The picture's bytes, from the cache or the network; Left with the cause on failure.
    QCoro::Task<Either<QString, QByteArray>> load(QString url);
    void clear();

private:
    QNetworkAccessManager* network();
    void put(const QString& url, const QByteArray& bytes);
    void trim();

    // Owned by the application object, so pending requests end with it rather than after it.
    QPointer<QNetworkAccessManager> network_;
    int maxEntries_ = 1000;
    int64_t maxBytes_ = 100 << 20;
    int64_t bytes_ = 0;
    std::list<std::pair<QString, QByteArray>> order_;  // most recent first
    std::unordered_map<QString, std::list<std::pair<QString, QByteArray>>::iterator> entries_;
};

}  // namespace core_module
