/*
 * Runs FileDownloader against a local file server and a temporary folder, checking the status
 * sequence, the bytes on disk and the requests the server saw. The fixture's callbacks collect
 * updates in vectors, and the tests wait on those, on task records or on file sizes. A next run is
 * played by destroying the downloader and building another over the same folders. Interrupted
 * transfers come from a server that stalls at a chosen count of sent bytes until it is released.
 */
#include "zq_download_kit/src/file_downloader.h"

#include "tests/support/file_modes.h"
#include "zq_download_kit/test/support/file_server.h"
#include "zq_download_kit/test/support/wait.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fstream>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace zq_download_kit {
namespace {

using testing::FileServer;
using testing::patternBytes;
using testing::readFile;
using testing::waitUntil;

class FileDownloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_GT(server.start(), 0);
        // 307207 bytes in all, so the last byte has index 307206; the expected slices near the end
        // of the file rest on this size.
        source = patternBytes(300 * 1024 + 7);
        server.setFile("/file.bin", source);
        makeDownloader();
    }

    // Every call names the same folders, which is how a second downloader finds the records and
    // partial files of the first. The short retry delay replaces the default two seconds to keep
    // the retry tests quick.
    FileDownloader::Options options() const {
        FileDownloader::Options o;
        o.recordsFolder = dir.filePath("records");
        o.documentsFolder = dir.filePath("docs");
        o.temporaryFolder = dir.filePath("tmp");
        o.applicationSupportFolder = dir.filePath("support");
        o.retryDelay = std::chrono::milliseconds(20);
        return o;
    }

    void makeDownloader() {
        // The old downloader must be gone before the new one reads the same records folder. A
        // plain assignment would construct the new one while the old one still lived.
        downloader.reset();
        downloader = std::make_unique<FileDownloader>(options());
        // The collected statuses and progress are not cleared here, so updates of an earlier run
        // stay visible to finalOf() and statusesOf().
        downloader->registerCallbacks(
            "default", [this](const TaskStatusUpdate& u) { statuses.push_back(u); },
            [this](const TaskProgressUpdate& u) { progress.push_back(u.progress); });
    }

    // The target is the id plus ".bin" in the temporary folder, so distinct ids never share a
    // file. The same id and path build an equal task again.
    DownloadTask task(const QString& id, const QString& path = "/file.bin") const {
        DownloadTask t;
        t.taskId = id;
        t.url = server.url(path.toStdString());
        t.baseDirectory = BaseDirectory::temporary;
        t.filename = id + ".bin";
        t.updates = Updates::statusAndProgress;
        t.retries = 3;
        return t;
    }

    // Gives the first final update in order of arrival. When an id runs again in a later
    // downloader, the old result is found first unless statuses is cleared.
    std::optional<TaskStatusUpdate> finalOf(const QString& id) const {
        for (const auto& u : statuses)
            if (u.task.taskId == id && isFinalState(u.status)) return u;
        return std::nullopt;
    }

    bool waitFinal(const QString& id) {
        return waitUntil([&] { return finalOf(id).has_value(); });
    }

    std::vector<TaskStatus> statusesOf(const QString& id) const {
        std::vector<TaskStatus> out;
        for (const auto& u : statuses)
            if (u.task.taskId == id) out.push_back(u.status);
        return out;
    }

    // Members are destroyed in reverse order, so the downloader goes before the server it talks to
    // and the folder it writes in.
    QTemporaryDir dir;
    FileServer server;
    std::string source;
    std::unique_ptr<FileDownloader> downloader;
    std::vector<TaskStatusUpdate> statuses;
    std::vector<double> progress;
};

TEST_F(FileDownloaderTest, WholeFileArrivesAndItsRecordOutlivesTheDownloader) {
    // With a umask of 0 nothing is masked off, so the narrow modes checked below must come from
    // the downloader itself.
    const pavu_test::ScopedUmask openUmask(0);
    const auto t = task("whole");
    ASSERT_TRUE(downloader->enqueue(t));
    ASSERT_TRUE(waitFinal("whole"));
    EXPECT_EQ(statusesOf("whole"),
              (std::vector<TaskStatus>{TaskStatus::enqueued, TaskStatus::running, TaskStatus::complete}));
    EXPECT_EQ(readFile(downloader->filePath(t)), source);
    EXPECT_FALSE(QFile::exists(downloader->filePath(t) + ".partial"));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0);
    // Completion is reported once: the last bytes arriving and the task completing must not both
    // send 1.0.
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 1.0), 1);

    // A task id is taken once; a file name that leaves the folder is refused.
    EXPECT_FALSE(downloader->enqueue(t));
    auto escaping = task("escaping");
    escaping.filename = "../escaping.bin";
    EXPECT_FALSE(downloader->enqueue(escaping));

    // the records hold the tasks' headers: the owner's alone, whatever the umask
    const auto records = std::filesystem::path(options().recordsFolder.toStdString());
    EXPECT_EQ(pavu_test::modeOf(records), 0700u);
    for (const auto& entry : std::filesystem::directory_iterator(records))
        EXPECT_EQ(pavu_test::modeOf(entry.path()), 0600u) << entry.path();

    // a kill during a write of the records leaves its temporary file: the next start removes it
    const auto leftover = records / "download_tasks.json.Q1w2E3";
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before the next downloader starts.
    std::ofstream(leftover, std::ios::binary) << std::string(12 * 1024, '[');
    makeDownloader();
    // No event loop has run since makeDownloader(), so the removal has to happen during
    // construction.
    EXPECT_FALSE(std::filesystem::exists(leftover));
    const auto record = downloader->taskRecord("whole");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->status, TaskStatus::complete);
    // Compares the whole task, so a field that is lost on the way through the records on disk
    // fails here.
    EXPECT_EQ(record->task, t);
    EXPECT_EQ(downloader->allTaskRecords().size(), 1u);
    downloader->deleteRecord("whole");
    EXPECT_FALSE(downloader->taskRecord("whole").has_value());
    EXPECT_TRUE(QFile::exists(downloader->filePath(t)));  // the file stays
}

// A slice must come back exactly as asked; anything else fails the task and leaves no file.
TEST_F(FileDownloaderTest, RangedTaskNeedsThePartialAnswerItAskedFor) {
    struct Case {
        const char* name;
        FileServer::RangeMode mode;
        const char* range;
        TaskStatus status;
        size_t first, size;  // expected slice when complete
    };
    // Ranges include both ends: 1000-2999 is 2000 bytes. The second case asks past the end and
    // gets bytes 300000 to 307206, which is 7207. "bytes=-500" has no first byte, so parseRange()
    // refuses it.
    const Case cases[] = {
        {"honoured", FileServer::RangeMode::Honour, "bytes=1000-2999", TaskStatus::complete, 1000, 2000},
        {"clampedAtTheEnd", FileServer::RangeMode::Honour, "bytes=300000-400000", TaskStatus::complete,
         300000, 7207},
        {"ignored", FileServer::RangeMode::Ignore, "bytes=1000-2999", TaskStatus::failed, 0, 0},
        {"short", FileServer::RangeMode::ShortChunk, "bytes=1000-2999", TaskStatus::failed, 0, 0},
        {"unreadable", FileServer::RangeMode::Honour, "bytes=-500", TaskStatus::failed, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The mode belongs to the shared server, so it is set before the case's request, and the
        // case is waited out before the next one changes it.
        server.setRangeMode(c.mode);
        auto t = task(c.name);
        t.headers = {{"range", c.range}, {"x-device", "pos-1"}};
        ASSERT_TRUE(downloader->enqueue(t));
        ASSERT_TRUE(waitFinal(c.name));
        EXPECT_EQ(finalOf(c.name)->status, c.status) << finalOf(c.name)->exception.toStdString();
        if (c.status == TaskStatus::complete) {
            EXPECT_EQ(readFile(downloader->filePath(t)), source.substr(c.first, c.size));
        } else {
            EXPECT_FALSE(QFile::exists(downloader->filePath(t)));
            EXPECT_FALSE(finalOf(c.name)->exception.isEmpty());
        }
    }
    // A server that does not do ranges will not start doing them: no retries for those.
    const auto ranges = server.ranges();
    // One request each from the honoured, ignored and short cases. The tasks allow three retries,
    // so a single retry would already make it four.
    EXPECT_EQ(std::count(ranges.begin(), ranges.end(), "bytes=1000-2999"), 3);
}

TEST_F(FileDownloaderTest, ServerErrorsAreRetriedAndMissingFilesAreNot) {
    // Two failures fit within the task's three retries, so the third attempt gets the file. That
    // gives the three running states below with a wait between them.
    server.failNext(503, 2);
    ASSERT_TRUE(downloader->enqueue(task("retried")));
    ASSERT_TRUE(waitFinal("retried"));
    EXPECT_EQ(statusesOf("retried"),
              (std::vector<TaskStatus>{TaskStatus::enqueued, TaskStatus::running, TaskStatus::waitingToRetry,
                                       TaskStatus::running, TaskStatus::waitingToRetry, TaskStatus::running,
                                       TaskStatus::complete}));

    const int before = server.getCount();
    ASSERT_TRUE(downloader->enqueue(task("missing", "/nothing.bin")));
    ASSERT_TRUE(waitFinal("missing"));
    EXPECT_EQ(finalOf("missing")->status, TaskStatus::notFound);
    EXPECT_EQ(finalOf("missing")->responseStatusCode, 404);
    // One request in total shows that 404 ended the task although it had retries left.
    EXPECT_EQ(server.getCount(), before + 1);

    auto once = task("exhausted");
    once.retries = 1;
    // Five queued failures are more than a task with one retry can use up, so no attempt reaches a
    // good answer.
    server.failNext(500, 5);
    ASSERT_TRUE(downloader->enqueue(once));
    ASSERT_TRUE(waitFinal("exhausted"));
    EXPECT_EQ(finalOf("exhausted")->status, TaskStatus::failed);
    EXPECT_EQ(finalOf("exhausted")->responseStatusCode, 500);
}

// The run ends in the middle of a transfer; the next run continues from the bytes on disk. One
// transfer per test: the released rest of an earlier transfer would still be counted against the stall.
class StoppedTransferTest : public FileDownloaderTest {
protected:
    // Stops a transfer after 100000 bytes and continues it with a new downloader, either for the
    // whole file or for a slice of 250000 bytes from offset 1000. The last request must start
    // right after the bytes already on disk.
    void resumes(bool slice) {
        SCOPED_TRACE(slice ? "slice" : "whole file");
        const QString id = slice ? "slice" : "whole";
        auto t = task(id);
        if (slice) t.headers = {{"range", "bytes=1000-250999"}};
        const std::string expected = slice ? source.substr(1000, 250000) : source;
        const int64_t sentBefore = server.bytesSent();
        // The stall point is a running total over everything the server has sent, hence the count
        // taken beforehand.
        server.stallAfter(sentBefore + 100000);
        ASSERT_TRUE(downloader->enqueue(t));
        const QString partial = downloader->filePath(t) + ".partial";
        // Each poll builds a new QFileInfo, since one object caches the size it read. Waiting for
        // the exact size fixes the offset expected at the end.
        ASSERT_TRUE(waitUntil([&] { return QFileInfo(partial).size() == 100000; }));
        downloader->stopAll();
        server.release();

        makeDownloader();
        const auto record = downloader->taskRecord(id);
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->status, TaskStatus::paused);
        // A task built in this run is enough to resume, because the new downloader knows the id
        // from its records.
        ASSERT_TRUE(downloader->taskCanResume(t));
        ASSERT_TRUE(downloader->resume(t));
        EXPECT_FALSE(downloader->taskCanResume(t));  // under way now
        ASSERT_TRUE(waitFinal(id));
        EXPECT_EQ(finalOf(id)->status, TaskStatus::complete);
        EXPECT_EQ(readFile(downloader->filePath(t)), expected);
        // The slice continues at 1000 + 100000 = 101000 and keeps its last byte. The whole file
        // continues at 100000 with an open end.
        EXPECT_EQ(server.ranges().back(), slice ? "bytes=101000-250999" : "bytes=100000-");
    }
};

TEST_F(StoppedTransferTest, WholeFileResumesInTheNextRun) {
    resumes(false);
}
TEST_F(StoppedTransferTest, SliceResumesInTheNextRun) {
    resumes(true);
}

// The process ended after a slice's last byte was written but before its answer was seen to
// finish or its record was saved again: the next run completes the slice instead of asking for a
// range with nothing in it, which the server refuses.
TEST_F(FileDownloaderTest, SliceThatIsAlreadyWholeCompletesInTheNextRun) {
    struct Case {
        const char* id;
        const char* range;
        size_t first, size;
    };
    // The first partial file is as long as its range. The second range spans 100001 bytes but the
    // file ends after 7207, so the length on disk alone does not show that the slice is whole.
    const Case cases[] = {
        {"slice", "bytes=1000-250999", 1000, 250000},
        {"sliceCutByTheEnd", "bytes=300000-400000", 300000, 7207},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // A record that knows nothing of the answer, beside a partial file holding every byte.
        auto t = task(c.id);
        t.headers = {{"range", c.range}};
        // Without retries the one queued 500 is final at once, which leaves a failed record that
        // never saw a good answer.
        t.retries = 0;
        server.failNext(500, 1);
        ASSERT_TRUE(downloader->enqueue(t));
        ASSERT_TRUE(waitFinal(c.id));
        const std::string expected = source.substr(c.first, c.size);
        QFile file(downloader->filePath(t) + ".partial");
        // Truncating makes the file hold exactly the slice, whatever the failed attempt left
        // there.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(expected.data(), static_cast<qint64>(expected.size()));
        file.close();

        makeDownloader();
        // The failed update of the first attempt has the same id, and waitFinal() would return at
        // once on it.
        statuses.clear();
        ASSERT_TRUE(downloader->resume(t));
        ASSERT_TRUE(waitFinal(c.id));
        EXPECT_EQ(finalOf(c.id)->status, TaskStatus::complete) << finalOf(c.id)->exception.toStdString();
        EXPECT_EQ(readFile(downloader->filePath(t)), expected);
    }
}

TEST_F(FileDownloaderTest, TasksBeyondTheLimitWaitForAFreeSlot) {
    server.stallAfter(server.bytesSent());  // nothing gets through until released
    auto options = this->options();
    options.maxConcurrent = 2;
    // This downloader gets no callbacks, so the statuses vector stays empty and the test polls the
    // records instead.
    downloader = std::make_unique<FileDownloader>(options);
    for (const char* id : {"a", "b", "c"}) ASSERT_TRUE(downloader->enqueue(task(id)));
    // Two requests at the server mean both slots are taken while the stall keeps either from
    // finishing. The records are then read in the order the tasks were queued.
    ASSERT_TRUE(waitUntil([&] { return server.getCount() == 2; }));
    const auto records = downloader->allTaskRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].status, TaskStatus::running);
    EXPECT_EQ(records[1].status, TaskStatus::running);
    EXPECT_EQ(records[2].status, TaskStatus::enqueued);
    server.release();
    ASSERT_TRUE(waitUntil([&] {
        const auto r = downloader->taskRecord("c");
        return r && r->status == TaskStatus::complete;
    }));
    // One request per task: the third started only as a slot came free, and none was repeated.
    EXPECT_EQ(server.getCount(), 3);
}

TEST_F(FileDownloaderTest, HeadGivesTheLengthOrTheFailure) {
    auto result = QCoro::waitFor(downloader->head(server.url("/file.bin")));
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.contentLength, static_cast<int64_t>(source.size()));

    server.setHeadLengthZero(true);
    result = QCoro::waitFor(downloader->head(server.url("/file.bin")));
    EXPECT_TRUE(result.ok);
    // A length of 0 sent by the server must stay distinct from -1, which stands for no length at
    // all.
    EXPECT_EQ(result.contentLength, 0);

    result = QCoro::waitFor(downloader->head(server.url("/nothing.bin")));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.statusCode, 404);
}

// What an earlier run left (a paused task's partial file, a stray partial, a scratch folder) goes;
// a task queued in this run keeps its file, and names the caller does not claim stay.
TEST_F(FileDownloaderTest, LeftoversOfEarlierRunsGoWhileAQueuedTaskKeepsItsFile) {
    const auto old = task("old");
    server.stallAfter(server.bytesSent() + 100000);
    ASSERT_TRUE(downloader->enqueue(old));
    ASSERT_TRUE(
        waitUntil([&] { return QFileInfo(downloader->filePath(old) + ".partial").size() == 100000; }));
    downloader->stopAll();
    server.release();
    // the old answer's rest must not count against the next stall
    ASSERT_TRUE(waitUntil([&] { return server.bodiesBeingSent() == 0; }));
    makeDownloader();  // the next run

    const QDir folder(dir.filePath("tmp"));
    // This partial file has no record, so only the sweep over the folder can find it.
    QFile(folder.filePath("old2.bin.partial")).open(QIODevice::WriteOnly);
    QFile(folder.filePath("keep.txt")).open(QIODevice::WriteOnly);
    // The nested folder makes sure that a folder with contents is removed too.
    ASSERT_TRUE(folder.mkpath("old_unzip/inner"));
    const auto live = task("live");
    server.stallAfter(server.bytesSent() + 100000);
    ASSERT_TRUE(downloader->enqueue(live));
    ASSERT_TRUE(
        waitUntil([&] { return QFileInfo(downloader->filePath(live) + ".partial").size() == 100000; }));

    // The predicate accepts "live" as well, so that file survives only because a task queued in
    // this run owns it. "keep.txt" survives because the predicate refuses it.
    auto removed = downloader->removeLeftovers(BaseDirectory::temporary, [](const QString& name) {
        return name.startsWith(QLatin1String("old")) || name.startsWith(QLatin1String("live"));
    });
    // Sorted so that the check does not depend on the order of removal.
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (std::vector<QString>{"old.bin.partial", "old2.bin.partial", "old_unzip"}));
    EXPECT_FALSE(downloader->taskRecord("old").has_value());
    EXPECT_TRUE(folder.exists("keep.txt"));
    EXPECT_TRUE(folder.exists("live.bin.partial"));
    // Letting the transfer finish shows that the clean-up left the open partial file usable, not
    // merely present.
    server.release();
    ASSERT_TRUE(waitFinal("live"));
    EXPECT_EQ(finalOf("live")->status, TaskStatus::complete);
    EXPECT_EQ(readFile(downloader->filePath(live)), source);
}

}  // namespace
}  // namespace zq_download_kit
