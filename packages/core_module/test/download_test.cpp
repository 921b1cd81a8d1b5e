#include "core_module/src/download/download.h"

#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "zq_download_kit/src/file_downloader.h"
#include "zq_download_kit/test/support/file_server.h"
#include "zq_download_kit/test/support/wait.h"

#include <gtest/gtest.h>
#include <QCoro/QCoroTask>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <set>
#include <thread>

namespace core_module {
namespace {

using pavu_test::await;
using zq_download_kit::FileDownloader;
using zq_download_kit::testing::FileServer;
using zq_download_kit::testing::patternBytes;
using zq_download_kit::testing::readFile;
using zq_download_kit::testing::waitUntil;

constexpr int64_t kMiB = Download::kChunkSize;

class DownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_GT(server.start(), 0);
        restart();
    }

    // A new run: a new downloader over the same records and folders.
    void restart(int maxConcurrent = 4) {
        download.reset();
        downloader.reset();
        FileDownloader::Options o;
        o.recordsFolder = dir.filePath("records");
        o.documentsFolder = dir.filePath("docs");
        o.temporaryFolder = dir.filePath("tmp");
        o.applicationSupportFolder = dir.filePath("support");
        o.retryDelay = std::chrono::milliseconds(20);
        o.maxConcurrent = maxConcurrent;
        downloader = std::make_unique<FileDownloader>(o);
        download = std::make_unique<Download>(*downloader);
        download->registerCallbacks();
        events.clear();
    }

    Download::StatusCallback recordStatus() {
        return [this](const TaskStatusUpdate& u) {
            events.push_back(zq_download_kit::taskStatusName(u.status).toStdString());
        };
    }
    Download::ProgressCallback recordProgress() {
        return [this](const TaskProgressUpdate& u) {
            std::string event = "p";
            event += std::to_string(u.progress).substr(0, 4);
            events.push_back(std::move(event));
        };
    }
    bool finished() const {
        for (const auto& e : events)
            if (e == "complete" || e == "failed" || e == "notFound" || e == "canceled") return true;
        return false;
    }
    Either<QString, std::monostate> chunks(const std::string& path, const QString& name) {
        return await(download->downloadInChunks(BaseDirectory::applicationSupport, server.url(path), name,
                                                recordStatus(), recordProgress()));
    }
    QString target(const QString& name) const { return QDir(dir.filePath("support")).filePath(name); }

    QTemporaryDir dir;
    FileServer server;
    std::unique_ptr<FileDownloader> downloader;
    std::unique_ptr<Download> download;
    std::vector<std::string> events;
};

TEST_F(DownloadTest, ChunksAreFetchedByRangeAndJoinedInOrder) {
    const std::string source = patternBytes(3 * kMiB + 1);
    server.setFile("/big.bin", source);
    ASSERT_TRUE(chunks("/big.bin", "big.bin").isRight());
    ASSERT_TRUE(waitUntil([&] { return finished(); }));

    EXPECT_EQ(events, (std::vector<std::string>{"p0.25", "p0.50", "p0.75", "p1.00", "complete"}));
    EXPECT_EQ(readFile(target("big.bin")), source);
    const auto ranges = server.ranges();
    EXPECT_EQ(std::set<std::string>(ranges.begin(), ranges.end()),
              (std::set<std::string>{"bytes=0-1048575", "bytes=1048576-2097151", "bytes=2097152-3145727",
                                     "bytes=3145728-4194303"}));
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(QFile::exists(target("big.bin.part" + QString::number(i))));
}

TEST_F(DownloadTest, ChunkCountFollowsTheLength) {
    struct Case {
        int64_t length;
        std::vector<std::string> ranges;
    };
    const Case cases[] = {
        {kMiB, {"bytes=0-1048575"}},
        {kMiB + 1, {"bytes=0-1048575", "bytes=1048576-2097151"}},
        {0, {""}},  // no length: one plain download
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string path = "/len" + std::to_string(n++);
        const std::string source = c.length ? patternBytes(c.length) : "a file the HEAD does not measure";
        server.setFile(path, source);
        server.setHeadLengthZero(c.length == 0);
        const auto before = server.ranges().size();
        events.clear();
        ASSERT_TRUE(chunks(path, QString::fromStdString(path.substr(1))).isRight());
        ASSERT_TRUE(waitUntil([&] { return finished(); }));
        EXPECT_EQ(events.back(), "complete");
        EXPECT_EQ(readFile(target(QString::fromStdString(path.substr(1)))), source);
        auto ranges = server.ranges();
        ranges.erase(ranges.begin(), ranges.begin() + static_cast<long>(before));
        std::sort(ranges.begin(), ranges.end());
        EXPECT_EQ(ranges, c.ranges);
    }
    EXPECT_TRUE(chunks("/absent.bin", "absent.bin").isLeft());  // the HEAD's failure goes to the caller
}

// Lengths no package has: refused before any chunk starts, where an int count once became 0 (a
// download that never ended) or went negative.
TEST_F(DownloadTest, AnAnnouncedLengthPastTheMaximumIsRefusedBeforeAnyByte) {
    server.setFile("/huge.bin", patternBytes(100));
    for (const int64_t length : {int64_t(1) << 53, (int64_t(1) << 51) + 1, Download::kDefaultMaxBytes + 1}) {
        SCOPED_TRACE(length);
        server.setHeadLength(length);
        const auto refused = chunks("/huge.bin", "huge.bin");
        ASSERT_TRUE(refused.isLeft());
        EXPECT_TRUE(refused.left().contains(QStringLiteral("larger than")));
    }
    EXPECT_EQ(server.getCount(), 0);
    EXPECT_TRUE(downloader->allTaskRecords().empty());
    EXPECT_TRUE(
        QDir(dir.filePath("support")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

// Without a length the file comes whole: an answer that never ends is cut at the maximum, fails,
// and leaves nothing behind.
TEST_F(DownloadTest, AnEndlessAnswerWithoutALengthIsCutAtTheMaximumAndRemoved) {
    server.setFile("/endless.bin", patternBytes(64 * 1024));
    server.setHeadLengthZero(true);
    server.setEndlessBody(true);
    ASSERT_TRUE(
        await(download->downloadInChunks(BaseDirectory::applicationSupport, server.url("/endless.bin"),
                                         "endless.bin", recordStatus(), {}, 4 * kMiB))
            .isRight());
    ASSERT_TRUE(waitUntil([&] { return finished(); }));
    EXPECT_EQ(events.back(), "failed");
    EXPECT_FALSE(QFile::exists(target("endless.bin")));
    const auto records = downloader->allTaskRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(QFile::exists(downloader->filePath(records[0].task) + QStringLiteral(".partial")));
    EXPECT_TRUE(records[0].exception.contains(QStringLiteral("allowed")));

    download->discard(BaseDirectory::applicationSupport, server.url("/endless.bin"), "endless.bin");
    EXPECT_TRUE(downloader->allTaskRecords().empty());
    EXPECT_TRUE(QDir(dir.filePath("support")).isEmpty(QDir::Files | QDir::Hidden));
}

// While the window is busy and reads nothing, the network takes no more than a bound ahead of it:
// a long answer never sits in memory whole, and one past its limit is refused before much of it is read.
TEST_F(DownloadTest, AWindowThatReadsNothingIsSentNoMoreThanABoundAhead) {
    const int64_t size = 64 * kMiB;
    server.setFile("/long.bin", patternBytes(size));
    server.setHeadLengthZero(true);  // no length: the file comes in one answer
    server.setWriteTimeout(std::chrono::milliseconds(100));
    ASSERT_TRUE(await(download->downloadInChunks(BaseDirectory::applicationSupport, server.url("/long.bin"),
                                                 "long.bin", recordStatus(), {}))
                    .isRight());
    ASSERT_TRUE(waitUntil([&] { return server.bytesSent() > 0; }));
    // no event handled here: the server either finds its writes no longer taken, or sends it all
    QDeadlineTimer guard(60000);
    while (server.sentAtFirstUntakenWrite() < 0 && server.bytesSent() < size && !guard.hasExpired())
        std::this_thread::yield();
    const int64_t taken = server.sentAtFirstUntakenWrite();
    ASSERT_GE(taken, 0) << "the whole answer was taken: " << server.bytesSent();
    // what the sockets hold besides (a few MiB on loopback) is not the program's
    EXPECT_LT(taken, 24 * kMiB);
    download->discard(BaseDirectory::applicationSupport, server.url("/long.bin"), "long.bin");
}

// A server that sends the wrong bytes for a chunk ends the download as failed, once, and no file appears.
TEST_F(DownloadTest, WrongChunkAnswersFailTheDownload) {
    for (const auto mode : {FileServer::RangeMode::Ignore, FileServer::RangeMode::ShortChunk}) {
        SCOPED_TRACE(static_cast<int>(mode));
        const std::string path = mode == FileServer::RangeMode::Ignore ? "/ignored.bin" : "/short.bin";
        const QString name = QString::fromStdString(path.substr(1));
        server.setFile(path, patternBytes(2 * kMiB + 10));
        server.setRangeMode(mode);
        events.clear();
        ASSERT_TRUE(chunks(path, name).isRight());
        ASSERT_TRUE(waitUntil([&] { return finished(); }));
        // The other chunk's failure arrives as well; it must not be reported a second time.
        ASSERT_TRUE(waitUntil([&] {
            const auto records = downloader->allTaskRecords();
            return std::all_of(records.begin(), records.end(),
                               [](const auto& r) { return zq_download_kit::isFinalState(r.status); });
        }));
        pavu_test::drainPostedEvents();  // its report, had there been one, was queued by now
        EXPECT_EQ(events, std::vector<std::string>{"failed"});
        EXPECT_FALSE(QFile::exists(target(name)));
    }
}

// The run ends half-way; the next run fetches only what is missing and the file is still right.
TEST_F(DownloadTest, InterruptedDownloadResumesInTheNextRun) {
    const std::string source = patternBytes(3 * kMiB + 1);
    server.setFile("/big.bin", source);
    server.stallAfter(source.size() / 2);
    ASSERT_TRUE(chunks("/big.bin", "big.bin").isRight());
    ASSERT_TRUE(waitUntil([&] { return server.bytesSent() == static_cast<int64_t>(source.size() / 2); }));
    // Wait until what was sent is on disk.
    ASSERT_TRUE(waitUntil([&] {
        int64_t onDisk = 0;
        for (const auto& info : QDir(dir.filePath("support")).entryInfoList(QDir::Files))
            onDisk += info.size();
        return onDisk == static_cast<int64_t>(source.size() / 2);
    }));
    EXPECT_FALSE(finished());
    // Every chunk's request has reached the server: one read late would count as asked again.
    ASSERT_TRUE(waitUntil([&] { return server.ranges().size() == 4; }));
    downloader->stopAll();
    server.release();

    restart();
    const size_t firstRun = server.ranges().size();
    ASSERT_TRUE(chunks("/big.bin", "big.bin").isRight());
    ASSERT_TRUE(waitUntil([&] { return finished(); }));
    EXPECT_EQ(events.back(), "complete");
    EXPECT_EQ(readFile(target("big.bin")), source);

    // Nothing is fetched twice: the second run asks for exactly the bytes still missing.
    int64_t asked = 0;
    bool midChunk = false;
    const auto ranges = server.ranges();
    for (size_t i = firstRun; i < ranges.size(); ++i) {
        const auto dash = ranges[i].find('-');
        const int64_t first = std::stoll(ranges[i].substr(6, dash - 6));
        const int64_t last = std::min<int64_t>(std::stoll(ranges[i].substr(dash + 1)), source.size() - 1);
        asked += last - first + 1;
        midChunk = midChunk || first % kMiB != 0;
    }
    EXPECT_EQ(asked, static_cast<int64_t>(source.size() - source.size() / 2));
    EXPECT_TRUE(midChunk);
}

// A part that was cut after its record said complete is caught at joining, reported, and fetched
// again by the next try.
TEST_F(DownloadTest, DamagedPartFailsTheJoinAndIsFetchedAgain) {
    const std::string source = patternBytes(3 * kMiB + 1);
    server.setFile("/big.bin", source);
    restart(1);  // one chunk after the other
    server.stallAfter(3 * kMiB);
    ASSERT_TRUE(chunks("/big.bin", "big.bin").isRight());
    ASSERT_TRUE(waitUntil([&] { return events.size() == 3; }));  // three chunks complete
    downloader->stopAll();
    server.release();
    QFile::resize(target("big.bin.part1"), kMiB - 5);

    restart();
    ASSERT_TRUE(chunks("/big.bin", "big.bin").isRight());
    ASSERT_TRUE(waitUntil([&] { return finished(); }));
    EXPECT_EQ(events, (std::vector<std::string>{"p0.25", "p0.50", "p0.75", "failed"}));
    EXPECT_FALSE(QFile::exists(target("big.bin")));

    events.clear();
    ASSERT_TRUE(chunks("/big.bin", "big.bin").isRight());
    ASSERT_TRUE(waitUntil([&] { return finished(); }));
    EXPECT_EQ(events.back(), "complete");
    EXPECT_EQ(readFile(target("big.bin")), source);
}

TEST_F(DownloadTest, FinishedTaskIsAnsweredFromItsRecordWhileItsFileIsThere) {
    server.setFile("/patch.bin", "patch bytes");
    const QString url = server.url("/patch.bin");
    download->download(BaseDirectory::temporary, url, recordStatus());
    ASSERT_TRUE(waitUntil([&] { return finished(); }));
    const int gets = server.getCount();
    const auto record = downloader->allTaskRecords().front();
    EXPECT_EQ(record.task.filename, "patch.bin");
    EXPECT_EQ(record.task.retries, 3);

    // Answered at once, in the call.
    events.clear();
    download->download(BaseDirectory::temporary, url, recordStatus(), {.progress = recordProgress()});
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "p1.00"}));
    EXPECT_EQ(server.getCount(), gets);

    // Other meta data: another task.
    events.clear();
    download->download(BaseDirectory::temporary, url, recordStatus(),
                       {.filename = "other.bin", .metaData = "v2"});
    ASSERT_TRUE(waitUntil([&] { return finished(); }));
    EXPECT_EQ(server.getCount(), gets + 1);

    // The file is gone: the record goes and the file is fetched again.
    QFile::remove(downloader->filePath(record.task));
    events.clear();
    download->download(BaseDirectory::temporary, url, recordStatus());
    ASSERT_TRUE(waitUntil([&] { return finished(); }));
    EXPECT_EQ(events.back(), "complete");
    EXPECT_EQ(server.getCount(), gets + 2);
    EXPECT_FALSE(downloader->taskRecord(record.task.taskId).has_value());
    EXPECT_EQ(readFile(downloader->filePath(downloader->allTaskRecords().back().task)), "patch bytes");
}

}  // namespace
}  // namespace core_module
