/*
 * Keeps downloaded bytes in a list ordered by last use, with a map from address to list position
 * for quick lookup. load answers from the list or fetches and hands the result to put, which trims
 * from the old end until both limits hold. The list, the map and bytes_ describe the same entries
 * and must change together.
 */
#include "core_module/src/helper/image_cache.h"

#include <QCoreApplication>
#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

namespace core_module {

ImageCache& ImageCache::instance() {
    // Never destroyed; its network manager goes with the application object.
    static auto* cache = new ImageCache;
    return *cache;
}

ImageCache::ImageCache() = default;

ImageCache::~ImageCache() {
    delete network_.data();
}

QNetworkAccessManager* ImageCache::network() {
    // The pointer clears itself when the application object deletes the manager, so a later call
    // makes a new one.
    if (!network_) {
        auto* app = QCoreApplication::instance();
        if (!app) return nullptr;
        network_ = new QNetworkAccessManager(app);
    }
    return network_.data();
}

void ImageCache::setMaximumSize(int entries) {
    maxEntries_ = entries;
    trim();
}

void ImageCache::setMaximumSizeBytes(int64_t bytes) {
    maxBytes_ = bytes;
    trim();
}

void ImageCache::clear() {
    order_.clear();
    entries_.clear();
    bytes_ = 0;
}

QCoro::Task<Either<QString, QByteArray>> ImageCache::load(QString url) {
    if (const auto found = entries_.find(url); found != entries_.end()) {
        // Splicing moves the node without invalidating iterators, so the map needs no update.
        order_.splice(order_.begin(), order_, found->second);
        co_return Right(found->second->second);
    }
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(30000);
    auto* network = this->network();
    if (!network) co_return Left(QStringLiteral("no application object"));
    QNetworkReply* reply = network->get(request);
    co_await reply;
    reply->deleteLater();
    // A reply without an HTTP status reads as 0 and fails the range test below.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError) co_return Left(reply->errorString());
    if (status < 200 || status > 299) co_return Left(QStringLiteral("HTTP status %1").arg(status));
    const QByteArray bytes = reply->readAll();
    put(url, bytes);
    co_return Right(bytes);
}

void ImageCache::put(const QString& url, const QByteArray& bytes) {
    // Two overlapping loads of one address both arrive here; the older entry goes first, or its
    // bytes would be counted twice.
    if (const auto found = entries_.find(url); found != entries_.end()) {
        bytes_ -= found->second->second.size();
        order_.erase(found->second);
        entries_.erase(found);
    }
    order_.emplace_front(url, bytes);
    entries_[url] = order_.begin();
    bytes_ += bytes.size();
    trim();
}

void ImageCache::trim() {
    // A picture larger than maxBytes_ is dropped at once, yet load still returns its bytes.
    while (!order_.empty() && (static_cast<int>(order_.size()) > maxEntries_ || bytes_ > maxBytes_)) {
        bytes_ -= order_.back().second.size();
        // The map entry goes first, because its key is read from the list node that pop_back
        // destroys.
        entries_.erase(order_.back().first);
        order_.pop_back();
    }
}

}  // namespace core_module
