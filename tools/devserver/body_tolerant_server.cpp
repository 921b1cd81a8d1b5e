/*
 * Serves a connection through a stream that edits request heads before httplib parses them. The
 * loop in process_and_close_socket waits for input and calls process_request, whose reads pull
 * bytes through RewritingStream::read. When nothing is queued and no body is outstanding, read has
 * nextHead gather one head, rewrite it if needed and queue it with the body bytes already
 * received. Bytes beyond that request wait in carry_, so a single stream object has to last as
 * long as the connection.
 */
#include "tools/devserver/body_tolerant_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace devserver {

namespace {

constexpr int kIoTimeoutMs = 5000;
constexpr int kIdleStepMs = 10;
constexpr std::size_t kMaxHeadSize = 64 * 1024;

// A hangup or socket error also makes poll return a positive count, so true means that the next
// recv or send will not block, not that it will succeed. A timeout and a failed poll both give
// false.
bool waitFor(int sock, short events, int timeoutMs) {
    pollfd p{sock, events, 0};
    return ::poll(&p, 1, timeoutMs) > 0;
}

// The length does not change, so an offset found in the lowered copy is valid in the original
// text. The unsigned char parameter keeps tolower defined for bytes above 127.
std::string lowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool libraryReadsBody(const std::string& method) {
    return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE" || method == "PRI";
}

// For an address family other than IPv4 and IPv6, ip becomes empty and port keeps the caller's
// value.
void addressText(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(&address);
        ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        port = ntohs(in->sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto* in = reinterpret_cast<const sockaddr_in6*>(&address);
        ::inet_ntop(AF_INET6, &in->sin6_addr, text, sizeof text);
        port = ntohs(in->sin6_port);
    }
    ip = text;
}

// The connection as the library reads it: request heads of bodies it would not read are rewritten.
class RewritingStream : public httplib::Stream {
public:
    explicit RewritingStream(int sock) : sock_(sock) {}

    bool is_readable() const override { return hasInput(kIoTimeoutMs); }
    // Queued and carried bytes count as input: a request that arrived together with the previous
    // one may leave nothing on the socket for poll to see.
    bool hasInput(int timeoutMs) const {
        return !ready_.empty() || !carry_.empty() || waitFor(sock_, POLLIN, timeoutMs);
    }
    bool is_writable() const override { return waitFor(sock_, POLLOUT, kIoTimeoutMs); }

    ssize_t read(char* ptr, size_t size) override {
        if (ready_.empty() && bodyLeft_ == 0 && !raw_) nextHead();
        if (!ready_.empty()) {
            const std::size_t n = std::min(size, ready_.size());
            std::memcpy(ptr, ready_.data(), n);
            ready_.erase(0, n);
            return static_cast<ssize_t>(n);
        }
        if (!raw_ && bodyLeft_ == 0) return 0;  // the head was cut off: the connection ended
        if (!waitFor(sock_, POLLIN, kIoTimeoutMs)) return -1;
        // The limit keeps recv from swallowing the start of the next request, which has to pass
        // through nextHead to be rewritten.
        const std::size_t want = raw_ ? size : std::min(size, bodyLeft_);
        const ssize_t n = ::recv(sock_, ptr, want, 0);
        if (n > 0 && !raw_) bodyLeft_ -= static_cast<std::size_t>(n);
        return n;
    }
    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE
        // that would end the process.
        return ::send(sock_, ptr, size, MSG_NOSIGNAL);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            addressText(address, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            addressText(address, ip, port);
    }
    socket_t socket() const override { return sock_; }

private:
    // Reads the next request head (with what came after it) and queues it, rewritten when needed.
    void nextHead() {
        std::string head = std::move(carry_);
        carry_.clear();
        std::size_t end = head.find("\r\n\r\n");
        // The search covers the whole text after each recv, so a blank line split between two
        // reads is still found. If carry_ already holds a full head, the socket is not touched.
        while (end == std::string::npos && head.size() < kMaxHeadSize) {
            if (!waitFor(sock_, POLLIN, kIoTimeoutMs)) break;
            char buffer[4096];
            const ssize_t n = ::recv(sock_, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            head.append(buffer, static_cast<std::size_t>(n));
            end = head.find("\r\n\r\n");
        }
        if (end == std::string::npos) {  // not a head we understand: the library decides
            ready_ = std::move(head);
            raw_ = true;
            return;
        }
        std::string rest = head.substr(end + 4);
        head.resize(end + 4);
        const std::size_t bodyLength = contentLength(head);
        // With a transfer encoding the end of the body is not tracked here, so the stream turns
        // raw and stays so: later heads on this connection pass unchanged too.
        if (lowerAscii(head).find("\ntransfer-encoding:") != std::string::npos) raw_ = true;
        const std::size_t space = head.find(' ');
        const std::string method = head.substr(0, space);
        // "GET /a HTTP/1.1" with Content-Length 5 becomes "POST /a HTTP/1.1" followed by
        // "X-Dev-Method: GET"; the other headers keep their order.
        if (!raw_ && bodyLength > 0 && space != std::string::npos && !libraryReadsBody(method)) {
            const std::size_t lineEnd = head.find("\r\n");
            head = "POST" + head.substr(space, lineEnd - space) + "\r\n" + kDevMethodHeader + ": " + method +
                   head.substr(lineEnd);
        }
        ready_ = std::move(head);
        // With a body of 10 bytes and 14 already received, 10 are queued, 4 go to carry_ and
        // bodyLeft_ is 0. With 6 received, all 6 are queued and bodyLeft_ is 4.
        const std::size_t inHand = raw_ ? rest.size() : std::min(rest.size(), bodyLength);
        ready_ += rest.substr(0, inHand);
        carry_ = rest.substr(inHand);
        bodyLeft_ = raw_ ? 0 : bodyLength - inHand;
    }

    static std::size_t contentLength(const std::string& head) {
        const std::string lowered = lowerAscii(head);
        // The leading newline ties the match to the start of a header line, so "X-Content-Length:"
        // is not taken for it. The matched text is 16 characters long, hence the offset below;
        // strtoull skips the blanks after it and gives 0 when no digits follow.
        const std::size_t at = lowered.find("\ncontent-length:");
        if (at == std::string::npos) return 0;
        return static_cast<std::size_t>(std::strtoull(head.c_str() + at + 16, nullptr, 10));
    }

    int sock_;
    std::string ready_;  // bytes to hand out before reading the socket again
    std::string carry_;  // bytes read past the current request: the next request's start
    std::size_t bodyLeft_ = 0;
    bool raw_ = false;  // past anything this stream understands: bytes pass unchanged
};

}  // namespace

// Waiting in short steps lets the loop notice a stopped server (svr_sock_ invalid) within about 10
// ms rather than after the whole keep-alive time. The last permitted request is passed with count
// == 1, which tells the library to close the connection. The result is that of the last request,
// or false if none came.
bool BodyTolerantServer::process_and_close_socket(socket_t sock) {
    RewritingStream stream(sock);
    bool ok = false;
    std::size_t count = keep_alive_max_count_;
    while (svr_sock_ != INVALID_SOCKET && count > 0) {
        // the next request of the connection, or its end after the keep-alive time
        bool waiting = false;
        for (time_t waited = 0;
             !waiting && waited < keep_alive_timeout_sec_ * 1000 && svr_sock_ != INVALID_SOCKET;
             waited += kIdleStepMs)
            waiting = stream.hasInput(kIdleStepMs);
        if (!waiting) break;
        bool closed = false;
        ok = process_request(stream, count == 1, closed, nullptr);
        if (!ok || closed) break;
        --count;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
}

}  // namespace devserver
