#include "zq_download_kit/test/support/file_server.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace zq_download_kit::testing {

struct FileServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::map<std::string, std::shared_ptr<const std::string>> files;
    RangeMode rangeMode = RangeMode::Honour;
    bool headLengthZero = false;
    int64_t headLength = -1;
    bool endlessBody = false;
    int failStatus = 0;
    int failTimes = 0;
    int64_t stallAt = -1;
    int64_t sent = 0;
    int64_t sentAtFirstUntakenWrite = -1;
    bool stopping = false;
    int gets = 0;
    int bodiesOpen = 0;
    std::vector<std::string> ranges;

    std::shared_ptr<const std::string> file(const std::string& path) {
        std::lock_guard lock(mutex);
        const auto found = files.find(path);
        return found == files.end() ? nullptr : found->second;
    }

    // How many bytes of `wanted` may go out now; 0 after a stall that ended in stop().
    size_t allowance(size_t wanted) {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return stopping || stallAt < 0 || sent < stallAt; });
        if (stopping) return 0;
        size_t n = wanted;
        if (stallAt >= 0) n = std::min<size_t>(n, static_cast<size_t>(stallAt - sent));
        sent += static_cast<int64_t>(n);
        return n;
    }

    void noteUntakenWrite() {
        std::lock_guard lock(mutex);
        if (!stopping && sentAtFirstUntakenWrite < 0) sentAtFirstUntakenWrite = sent;
    }

    void serveBody(httplib::Response& res, std::shared_ptr<const std::string> body, size_t offset,
                   size_t length) {
        {
            std::lock_guard lock(mutex);
            ++bodiesOpen;
        }
        res.set_content_provider(
            length, "application/octet-stream",
            [this, body, offset](size_t at, size_t left, httplib::DataSink& sink) {
                const size_t n = allowance(std::min<size_t>(left, 64 * 1024));
                if (n == 0) return false;
                if (sink.write(body->data() + offset + at, n)) return true;
                noteUntakenWrite();
                return false;
            },
            [this](bool) {
                std::lock_guard lock(mutex);
                --bodiesOpen;
            });
    }

    void handleGet(const httplib::Request& req, httplib::Response& res) {
        const std::string range = req.get_header_value("Range");
        // The library would answer ranges by itself; every answer here is made by hand.
        const_cast<httplib::Request&>(req).ranges.clear();
        {
            std::lock_guard lock(mutex);
            ++gets;
            ranges.push_back(range);
            if (failTimes > 0) {
                --failTimes;
                res.status = failStatus;
                return;
            }
        }
        const auto body = file(req.path);
        if (!body) {
            res.status = 404;
            return;
        }
        RangeMode mode;
        {
            std::lock_guard lock(mutex);
            mode = rangeMode;
        }
        bool endless;
        {
            std::lock_guard lock(mutex);
            endless = endlessBody;
        }
        if (endless) {
            res.status = 200;
            res.set_chunked_content_provider("application/octet-stream",
                                             [this, body](size_t, httplib::DataSink& sink) {
                                                 const size_t n = allowance(body->size());
                                                 return n > 0 && sink.write(body->data(), n);
                                             });
            return;
        }
        if (mode != RangeMode::Ignore) res.set_header("Accept-Ranges", "bytes");
        if (range.empty() || mode == RangeMode::Ignore) {
            res.status = 200;
            serveBody(res, body, 0, body->size());
            return;
        }
        // One range "bytes=first-" or "bytes=first-last"; the last is clamped to the file.
        size_t first = 0, last = body->size() - 1;
        const auto dash = range.find('-');
        if (range.rfind("bytes=", 0) != 0 || dash == std::string::npos) {
            res.status = 416;
            return;
        }
        first = std::stoull(range.substr(6, dash - 6));
        if (dash + 1 < range.size()) last = std::min<size_t>(last, std::stoull(range.substr(dash + 1)));
        if (first >= body->size() || first > last) {
            res.status = 416;
            res.set_header("Content-Range", "bytes */" + std::to_string(body->size()));
            return;
        }
        size_t length = last - first + 1;
        if (mode == RangeMode::ShortChunk && length > 1) --length;
        res.status = 206;
        res.set_header("Content-Range", "bytes " + std::to_string(first) + "-" +
                                            std::to_string(first + length - 1) + "/" +
                                            std::to_string(body->size()));
        serveBody(res, body, first, length);
    }
};

FileServer::FileServer() : d(std::make_unique<Impl>()) {
    // One request per connection: a client that keeps its connections (an image cache that lives
    // for the whole process) would otherwise hold stop() for the keep-alive time.
    d->server.set_keep_alive_max_count(1);
    d->server.Get(".*",
                  [this](const httplib::Request& req, httplib::Response& res) { d->handleGet(req, res); });
    // httplib answers HEAD through the GET handler unless one is set; a HEAD must not count as a GET.
    d->server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (req.method != "HEAD") return httplib::Server::HandlerResponse::Unhandled;
        const auto body = d->file(req.path);
        if (!body) {
            res.status = 404;
            return httplib::Server::HandlerResponse::Handled;
        }
        res.status = 200;
        res.set_header("Accept-Ranges", "bytes");
        std::string length = std::to_string(body->size());
        {
            std::lock_guard lock(d->mutex);
            if (d->headLengthZero) length = "0";
            if (d->headLength >= 0) length = std::to_string(d->headLength);
        }
        res.set_header("Content-Length", length);
        return httplib::Server::HandlerResponse::Handled;
    });
}

FileServer::~FileServer() {
    stop();
}

int FileServer::start() {
    d->port = d->server.bind_to_any_port("127.0.0.1");
    d->thread = std::thread([this] { d->server.listen_after_bind(); });
    // stop() before the loop runs would be missed by it and leave the thread listening.
    while (!d->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return d->port;
}

void FileServer::stop() {
    {
        std::lock_guard lock(d->mutex);
        d->stopping = true;
    }
    d->wake.notify_all();
    if (d->thread.joinable()) {
        d->server.stop();
        d->thread.join();
    }
}

QString FileServer::url(const std::string& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(d->port).arg(QString::fromStdString(path));
}

void FileServer::setFile(const std::string& path, std::string content) {
    std::lock_guard lock(d->mutex);
    d->files[path] = std::make_shared<const std::string>(std::move(content));
}

void FileServer::setRangeMode(RangeMode mode) {
    std::lock_guard lock(d->mutex);
    d->rangeMode = mode;
}

void FileServer::setHeadLength(int64_t length) {
    std::lock_guard lock(d->mutex);
    d->headLength = length;
}

void FileServer::setEndlessBody(bool endless) {
    std::lock_guard lock(d->mutex);
    d->endlessBody = endless;
}

void FileServer::setHeadLengthZero(bool zero) {
    std::lock_guard lock(d->mutex);
    d->headLengthZero = zero;
}

void FileServer::failNext(int status, int times) {
    std::lock_guard lock(d->mutex);
    d->failStatus = status;
    d->failTimes = times;
}

void FileServer::stallAfter(int64_t bytes) {
    std::lock_guard lock(d->mutex);
    d->stallAt = bytes;
}

void FileServer::release() {
    {
        std::lock_guard lock(d->mutex);
        d->stallAt = -1;
    }
    d->wake.notify_all();
}

void FileServer::setWriteTimeout(std::chrono::milliseconds timeout) {
    d->server.set_write_timeout(std::chrono::duration_cast<std::chrono::microseconds>(timeout));
}

int64_t FileServer::sentAtFirstUntakenWrite() const {
    std::lock_guard lock(d->mutex);
    return d->sentAtFirstUntakenWrite;
}

int64_t FileServer::bytesSent() const {
    std::lock_guard lock(d->mutex);
    return d->sent;
}

int FileServer::bodiesBeingSent() const {
    std::lock_guard lock(d->mutex);
    return d->bodiesOpen;
}

int FileServer::getCount() const {
    std::lock_guard lock(d->mutex);
    return d->gets;
}

std::vector<std::string> FileServer::ranges() const {
    std::lock_guard lock(d->mutex);
    return d->ranges;
}

}  // namespace zq_download_kit::testing
