#include "zq_http_kit/src/byte_stream.h"

#include "zq_http_kit/src/reply_watcher.h"

#include <QCoro/QCoroSignal>
#include <QNetworkReply>

namespace zq_http_kit {

ByteStream::ByteStream(std::unique_ptr<detail::ReplyWatcher> watcher) : watcher_(std::move(watcher)) {}

ByteStream::~ByteStream() {
    if (QNetworkReply* reply = watcher_ ? watcher_->reply() : nullptr) {
        if (!reply->isFinished()) reply->abort();
        reply->deleteLater();
    }
}

QCoro::Task<std::optional<QByteArray>> ByteStream::next() {
    while (true) {
        QNetworkReply* reply = watcher_->reply();
        if (!reply) co_return std::nullopt;
        if (reply->bytesAvailable() > 0) co_return reply->readAll();
        if (reply->isFinished()) {
            if (reply->error() != QNetworkReply::NoError && !error_)
                error_ =
                    watcher_->abortReason() ? watcher_->abortMessage() : reply->errorString().toStdString();
            co_return std::nullopt;
        }
        co_await watcher_->nextProgress();
    }
}

QCoro::Task<QByteArray> ByteStream::readAll() {
    QByteArray all;
    while (auto chunk = co_await next()) all += *chunk;
    co_return all;
}

}  // namespace zq_http_kit
