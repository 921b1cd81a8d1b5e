#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zq_download_kit::testing {

// Serves files on 127.0.0.1 for download tests, with the misbehaviours real servers show.
// Runs on its own threads; every setter may be called while it serves.
class FileServer {
public:
    enum class RangeMode {
        Honour,      // 206 with the asked bytes
        Ignore,      // 200 with the whole file, as servers without range support do
        ShortChunk,  // 206 whose body (and length) is one byte short of the range
    };

    FileServer();
    ~FileServer();
    FileServer(const FileServer&) = delete;
    FileServer& operator=(const FileServer&) = delete;

    // Returns the bound port.
    int start();
    void stop();
    QString url(const std::string& path) const;

    void setFile(const std::string& path, std::string content);
    void setRangeMode(RangeMode mode);
    // HEAD answers with Content-Length 0, as for an unknown length (the library always sends one).
    void setHeadLengthZero(bool zero);
    // HEAD announces this Content-Length whatever the file's size; -1: the file's own.
    void setHeadLength(int64_t length);
    // GET answers the file's bytes over and over without a length, never ending by itself (an
    // answer that would fill the disk).
    void setEndlessBody(bool endless);
    // Answers the next `times` GET requests with `status` and an empty body.
    void failNext(int status, int times = 1);
    // After `bytes` body bytes in total have been sent, every answer stops sending (the
    // connection stays open) until release() or stop().
    void stallAfter(int64_t bytes);
    void release();
    // Body bytes sent so far (all answers).
    int64_t bytesSent() const;
    // A client that takes nothing for this long has its answer cut (the library's own: 5 s). Set
    // before the request it is for.
    void setWriteTimeout(std::chrono::milliseconds timeout);
    // The body bytes sent when a sized body's write was first not taken (the client gone, or
    // taking nothing for the write timeout); -1 before.
    int64_t sentAtFirstUntakenWrite() const;
    // Sized bodies begun and not yet ended (sent whole, cut off by the client, or stopped): after a
    // release, a stopped client's answer still sends its rest until it sees the connection gone.
    int bodiesBeingSent() const;

    int getCount() const;
    // The Range header of every GET, "" when absent, in arrival order.
    std::vector<std::string> ranges() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace zq_download_kit::testing
