#include "zq_http_kit/src/reply_watcher.h"

#include "zq_http_kit/src/api_dispose_bag.h"

#include <QNetworkReply>

namespace zq_http_kit::detail {

namespace {
void arm(QTimer& timer, Duration timeout) {
    if (timeout.count() > 0) timer.start(timeout);
}
std::string seconds(Duration d) {
    return std::to_string(d.count() / 1000.0).substr(0, 6);
}
}  // namespace

ReplyWatcher::ReplyWatcher(QNetworkReply* reply, Timeouts timeouts, bool hasBody,
                           std::shared_ptr<APIDisposeBag> cancelToken)
    : reply_(reply), timeouts_(timeouts), hasBody_(hasBody), cancelToken_(std::move(cancelToken)) {
    for (QTimer* timer : {&connectTimer_, &sendTimer_, &receiveTimer_}) timer->setSingleShot(true);
    connect(&connectTimer_, &QTimer::timeout, this, [this] {
        abortWith(HttpErrorType::connectionTimeout, "The request connection took longer than " +
                                                        seconds(timeouts_.connect) + "s and it was aborted.");
    });
    connect(&sendTimer_, &QTimer::timeout, this, [this] {
        abortWith(HttpErrorType::sendTimeout, "The request took longer than " + seconds(timeouts_.send) +
                                                  "s to send data and it was aborted.");
    });
    connect(&receiveTimer_, &QTimer::timeout, this, [this] {
        abortWith(HttpErrorType::receiveTimeout, "The request took longer than " +
                                                     seconds(timeouts_.receive) +
                                                     "s to receive data and it was aborted.");
    });

    // Qt has no "connected" signal: the first sign of the exchange ends the connect phase.
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sentBytes, qint64) {
        if (sentBytes > 0) connected();
        if (connected_ && !sent_) arm(sendTimer_, timeouts_.send);
    });
    connect(reply, &QNetworkReply::requestSent, this, [this] {
        connected();
        sent();
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        connected();
        sent();
        headersReceived_ = true;
        arm(receiveTimer_, timeouts_.receive);
        checkBodySize();
        notify();
    });
    connect(reply, &QNetworkReply::readyRead, this, [this] {
        connected();
        sent();
        arm(receiveTimer_, timeouts_.receive);
        checkBodySize();
        notify();
    });
    connect(reply, &QNetworkReply::finished, this, [this] {
        connectTimer_.stop();
        sendTimer_.stop();
        receiveTimer_.stop();
        notify();
    });

    if (cancelToken_) {
        cancelListener_ = cancelToken_->addListener([this] {
            cancelListener_ = -1;
            abortWith(HttpErrorType::cancel, cancelToken_->reason());
        });
    }
    arm(connectTimer_, timeouts_.connect);
}

ReplyWatcher::~ReplyWatcher() {
    if (cancelToken_ && cancelListener_ >= 0) cancelToken_->removeListener(cancelListener_);
}

void ReplyWatcher::notify() {
    Q_EMIT progressed();
    if (!waiting_ || resumeQueued_) return;
    resumeQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            resumeQueued_ = false;
            if (auto handle = std::exchange(waiting_, {})) handle.resume();
        },
        Qt::QueuedConnection);
}

void ReplyWatcher::limitBody(qint64 maxBytes, std::string message) {
    maxBodyBytes_ = maxBytes;
    tooBigMessage_ = std::move(message);
    checkBodySize();
}

// What the reply holds unread: the whole answer is kept until it has arrived.
void ReplyWatcher::checkBodySize() {
    if (maxBodyBytes_ < 0 || !reply_ || bodyTooBig_) return;
    const QVariant announced = reply_->header(QNetworkRequest::ContentLengthHeader);
    const bool tooBig = (announced.isValid() && announced.toLongLong() > maxBodyBytes_) ||
                        reply_->bytesAvailable() > maxBodyBytes_;
    if (!tooBig) return;
    bodyTooBig_ = true;
    abortWith(HttpErrorType::unknown, tooBigMessage_);
}

void ReplyWatcher::connected() {
    if (connected_) return;
    connected_ = true;
    connectTimer_.stop();
    if (hasBody_)
        arm(sendTimer_, timeouts_.send);
    else
        sent();
}

void ReplyWatcher::sent() {
    if (sent_) return;
    sent_ = true;
    sendTimer_.stop();
    arm(receiveTimer_, timeouts_.receive);
}

void ReplyWatcher::abortWith(HttpErrorType type, std::string message) {
    if (abortReason_ || !reply_ || reply_->isFinished()) return;
    abortReason_ = type;
    abortMessage_ = std::move(message);
    reply_->abort();
}

}  // namespace zq_http_kit::detail
