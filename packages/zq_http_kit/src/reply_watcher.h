#pragma once

#include "zq_http_kit/src/http_types.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <coroutine>

#include <QNetworkReply>

namespace zq_http_kit::detail {

struct Timeouts {
    Duration connect{0};
    Duration send{0};
    Duration receive{0};
};

// Watches one reply: runs the connect, send and receive time-outs, aborts on cancel and
// reports every step of progress through one signal that coroutines await.
class ReplyWatcher : public QObject {
    Q_OBJECT
public:
    ReplyWatcher(QNetworkReply* reply, Timeouts timeouts, bool hasBody,
                 std::shared_ptr<APIDisposeBag> cancelToken);
    ~ReplyWatcher() override;

    QNetworkReply* reply() const { return reply_; }
    bool headersReceived() const { return headersReceived_; }
    // Why we aborted the reply ourselves, if we did.
    std::optional<HttpErrorType> abortReason() const { return abortReason_; }
    const std::string& abortMessage() const { return abortMessage_; }
    // Aborts the reply with `message` once its body is announced or received past `maxBytes`.
    void limitBody(qint64 maxBytes, std::string message);
    bool bodyTooBig() const { return bodyTooBig_; }

    // Awaitable: resumes the awaiting coroutine after the next step of progress (headers,
    // data, the end). Resumption is queued, so the watcher's own handlers have returned
    // by then; a watcher destroyed in between drops it.
    struct Progress {
        ReplyWatcher* watcher;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) noexcept { watcher->waiting_ = handle; }
        void await_resume() const noexcept {}
    };
    Progress nextProgress() { return Progress{this}; }

Q_SIGNALS:
    void progressed();

private:
    void abortWith(HttpErrorType type, std::string message);
    void connected();
    void sent();
    void notify();
    void checkBodySize();

    std::coroutine_handle<> waiting_;
    bool resumeQueued_ = false;
    QPointer<QNetworkReply> reply_;
    Timeouts timeouts_;
    bool hasBody_;
    std::shared_ptr<APIDisposeBag> cancelToken_;
    int cancelListener_ = -1;
    bool connected_ = false;
    bool sent_ = false;
    bool headersReceived_ = false;
    std::optional<HttpErrorType> abortReason_;
    std::string abortMessage_;
    qint64 maxBodyBytes_ = -1;
    std::string tooBigMessage_;
    bool bodyTooBig_ = false;
    QTimer connectTimer_;
    QTimer sendTimer_;
    QTimer receiveTimer_;
};

}  // namespace zq_http_kit::detail
