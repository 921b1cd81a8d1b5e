#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <string>

namespace zq_http_kit {

namespace detail {
class ReplyWatcher;
}

// The body of a streamed response, chunk by chunk as it arrives. Keep the stream (a
// shared pointer) alive while awaiting next(); dropping it aborts the transfer.
class ByteStream {
public:
    explicit ByteStream(std::unique_ptr<detail::ReplyWatcher> watcher);
    ~ByteStream();
    ByteStream(const ByteStream&) = delete;
    ByteStream& operator=(const ByteStream&) = delete;

    // The next chunk, or none at the end of the body (or when the transfer failed).
    QCoro::Task<std::optional<QByteArray>> next();
    // Everything that is left, for callers that want the whole body.
    QCoro::Task<QByteArray> readAll();
    // Set when the transfer ended with a failure instead of the end of the body.
    const std::optional<std::string>& error() const { return error_; }

private:
    std::unique_ptr<detail::ReplyWatcher> watcher_;
    std::optional<std::string> error_;
};

}  // namespace zq_http_kit
