// The offline package request on the real sync thread, over real zip files in the test's folder.
#include "file_archive_test_support.h"
#include "sync_handlers_fixture.h"

#include "data_module/src/sync_worker/message/sync_results.h"
#include "zq_database_kit/src/database/database.h"

#include <sys/stat.h>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

namespace data_module::testing {
namespace {

namespace fs = std::filesystem;

using OfflineAnswer = core_module::Either<SyncError, std::optional<UnZipOfflinePackageResult>>;

// The bytes of a real SQLite file holding the label, as a package carries its databases.
std::string offlineSqliteBytes(const fs::path& scratchFolder, const std::string& label) {
    const fs::path file = scratchFolder / ("sqlite-" + label + ".db");
    fs::create_directories(scratchFolder);
    {
        const auto db = zq_database_kit::Database::open(file);
        db->execute("CREATE TABLE label (text TEXT)");
        db->execute("INSERT INTO label VALUES (?)", {label});
        // The connection is closed before the file is read, so the bytes are those of a finished
        // database and not of one still being written.
        db->close();
    }
    std::string bytes = readArchiveTestFile(file);
    fs::remove(file);
    return bytes;
}

// Unix file type bits in the high half of the external attributes, as archivers store a link.
void writeOfflineLinkZip(const fs::path& path, const std::string& name, const std::string& linkTarget) {
    fs::create_directories(path.parent_path());
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    // An ASSERT macro returns from the function it stands in, so this helper has to return void.
    // After a failure here the calling test goes on with its next line.
    ASSERT_NE(zip, nullptr);
    zip_fileinfo info{};
    // In octal, 0120000 is the Unix type of a symbolic link and 0777 its permissions. The shift by
    // 16 moves both into the high half.
    info.external_fa = 0120777ul << 16;
    // The high byte names the system that made the entry. With 3, for Unix, a reader takes the
    // external attributes as a Unix mode; without it the link bits could be passed over and the
    // entry taken for a plain file.
    constexpr uLong kMadeByUnix = (3u << 8) | 20u;
    ASSERT_EQ(zipOpenNewFileInZip4_64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                      nullptr, 0, kMadeByUnix, 0, 0),
              ZIP_OK);
    // A zip keeps a link's target path as the data of the entry.
    ASSERT_EQ(zipWriteInFileInZip(zip, linkTarget.data(), unsigned(linkTarget.size())), ZIP_OK);
    zipCloseFileInZip(zip);
    zipClose(zip, nullptr);
}

// Entries whose headers claim far more than a disk holds together (the shape of a zip bomb): each
// just under 4 GiB, 16 TiB in all.
void writeOfflineOversizedZip(const fs::path& path) {
    // zipOpen64 creates the file but not its folder, and the caller removes the download folder
    // before each case.
    fs::create_directories(path.parent_path());
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    const std::string data(16, '\x01');
    for (int i = 0; i < 4096; ++i) {
        const std::string name = "part" + std::to_string(i) + ".bin";
        zip_fileinfo info{};
        // The 1 before the last argument opens the entry raw: minizip stores the bytes as given
        // and takes the size and CRC from the closing call, which is what lets the header claim
        // something else than the data.
        ASSERT_EQ(zipOpenNewFileInZip2_64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                          Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1, 0),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, data.data(), unsigned(data.size())), ZIP_OK);
        // 0xfffffffe is the largest size a 32-bit field can state, because 0xffffffff marks a
        // zip64 size. Only 16 bytes are stored per entry, so 4096 entries carry 64 KiB of data
        // while claiming about 16 TiB.
        zipCloseFileInZipRaw64(zip, 0xfffffffeu, 0);
    }
    zipClose(zip, nullptr);
}

// A QCoro task starts running when it is called, so the request is under way while the test goes
// on. The answer is written through the pointer once the reply is there; until then the optional
// is empty, which a test can read as "still pending". Worker and answer have to outlive the task,
// while the message is taken by value and lives in the coroutine itself.
QCoro::Task<> sendOfflinePackage(SyncWorker* worker, UnZipOfflinePackageMessage message,
                                 std::optional<OfflineAnswer>* answer) {
    auto sending = worker->sendMessage<UnZipOfflinePackageResult>(std::move(message));
    auto result = co_await std::move(sending);
    answer->emplace(std::move(result));
}

// The answer's value is dropped: the flag only tells that the worker replied at all.
QCoro::Task<> sendUploadedCheck(SyncWorker* worker, bool* answered) {
    CheckLoggerUploadedMessage check;
    check.uploadId = "up-1";
    auto sending = worker->sendMessage<bool>(std::move(check));
    co_await std::move(sending);
    *answered = true;
}

// Keeps the zip, the scratch folder and the target in three separate folders below root(), so a
// test can remove or inspect one without touching the others. message() builds the request,
// unzip() sends it, and outcome() turns the result into one word for comparison.
class OfflinePackageUnzipTest : public SyncHandlersTest {
public:
    fs::path zip() const { return root() / "download" / "package.zip"; }
    fs::path scratch() const { return root() / "work" / "scratch"; }
    fs::path target() const { return root() / "databases" / "offline"; }

    // maxBytes keeps its default here; a test that needs another limit changes the returned copy.
    UnZipOfflinePackageMessage message(const std::string& md5) const {
        UnZipOfflinePackageMessage m;
        m.zipPath = zip().string();
        m.unzipDir = scratch().string();
        m.targetDir = target().string();
        m.md5 = md5;
        return m;
    }
    std::optional<UnZipOfflinePackageResult> unzip(const std::string& md5) {
        return ok<UnZipOfflinePackageResult>(message(md5));
    }
    // The digest is taken from the zip as it is at the time of the call, so the zip must be
    // written first. A damaged zip gets a matching digest too, which lets a test reach the steps
    // after the checksum.
    std::optional<UnZipOfflinePackageResult> unzipWithRightChecksum() { return unzip(archiveTestMd5(zip())); }
    // Each way a result can lack a plain answer has its own text, so a failed comparison shows
    // whether the request gave no result or a failure without a type.
    static std::string outcome(const std::optional<UnZipOfflinePackageResult>& r) {
        if (!r) return "<none>";
        return r->isSuccessful() ? "successful" : r->type.value_or("<no type>");
    }

    // These fields are filled while the fixture is constructed, before SetUp runs, so root() has
    // to be usable by then. kPackage copies both databases and must stay declared after them,
    // since members are initialized in the order of their declaration. The name "12/" with no data
    // is a folder entry.
    const std::string newStore = offlineSqliteBytes(root() / "sqlite", "new store");
    const std::string newEnterprise = offlineSqliteBytes(root() / "sqlite", "new enterprise");
    const std::vector<std::pair<std::string, std::string>> kPackage = {
        {"store_311.db", newStore}, {"12/", ""}, {"12/enterprise_12.db", newEnterprise}};
};

TEST_F(OfflinePackageUnzipTest, AGoodPackageIsMergedIntoTheTargetAndCleanedUp) {
    writeArchiveTestZip(zip(), kPackage);
    // The first two files have a counterpart in the package and must be replaced; the next two
    // have none and must survive. This tells a merge from a swap of the whole folder.
    writeArchiveTestFile(target() / "store_311.db", "old store");
    writeArchiveTestFile(target() / "12" / "enterprise_12.db", "old enterprise");
    writeArchiveTestFile(target() / "12" / "kept.txt", "kept");
    writeArchiveTestFile(target() / "other.db", "other");
    // leftovers of an earlier attempt never reach the target
    writeArchiveTestFile(scratch() / "stale" / "stale.db", "stale");
    writeArchiveTestFile(scratch() / "stale.txt", "stale");

    FileWorkLines lines;
    EXPECT_EQ(outcome(unzipWithRightChecksum()), "successful");

    EXPECT_EQ(readArchiveTestFile(target() / "store_311.db"), newStore);
    EXPECT_EQ(readArchiveTestFile(target() / "12" / "enterprise_12.db"), newEnterprise);
    EXPECT_EQ(readArchiveTestFile(target() / "12" / "kept.txt"), "kept");
    EXPECT_EQ(readArchiveTestFile(target() / "other.db"), "other");
    EXPECT_FALSE(fs::exists(target() / "stale.txt"));
    EXPECT_FALSE(fs::exists(target() / "stale"));
    EXPECT_FALSE(fs::exists(zip()));
    EXPECT_FALSE(fs::exists(scratch()));
    // The log lines may arrive after the answer. The wait ends at three lines, and the round trip
    // gives an unwanted fourth one time to show up before the exact comparison.
    ASSERT_TRUE(waitUntil([&] { return lines.info.size() >= 3; }));
    syncRoundTrip(worker);
    EXPECT_EQ(lines.info,
              (std::vector<std::string>{"开始解压: " + zip().string(), "解压文件存在", "解压成功"}));
    EXPECT_TRUE(lines.errors.empty());
}

#ifndef _WIN32
// The shop's databases unpacked into a fresh place: every folder made is 0700 and every file the
// install wrote 0600, whatever the umask left the unpacked copies with.
TEST_F(OfflinePackageUnzipTest, EveryPathTheInstallWritesIsTheOwnersAlone) {
    writeArchiveTestZip(zip(), kPackage);
    EXPECT_EQ(outcome(unzipWithRightChecksum()), "successful");
    int checked = 0;
    for (const fs::path& path : {target(), target() / "12"}) {
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::mask, fs::perms::owner_all) << path;
        ++checked;
    }
    for (const auto& entry : fs::recursive_directory_iterator(target())) {
        // The walk also meets the folder "12", which the first loop has already counted.
        if (!entry.is_regular_file()) continue;
        EXPECT_EQ(entry.status().permissions() & fs::perms::mask,
                  fs::perms::owner_read | fs::perms::owner_write)
            << entry.path();
        ++checked;
    }
    // Without the count, a walk that found no files would pass. A file left behind by the install
    // would raise it above 4.
    EXPECT_EQ(checked, 4);  // the two folders and the two databases
}
#endif

// An install killed during its copy leaves its mark, the files it staged beside the databases, the
// zip and the scratch folder: the start frees them all and tells whether the data from before is
// kept (killed before the new files were in place) or not; the databases stay as the kill left
// them, and a second question finds nothing.
TEST_F(OfflinePackageUnzipTest, WhatAnInstallKilledDuringItsCopyLeftIsFreedAndToldAtTheStart) {
    struct Case {
        const char* name;
        const char* step;  // the mark's step; none: no mark
        int64_t kept;
    };
    // The answer 0 covers two situations: the new files were already in place, or no install was
    // under way. Only 1 says that the earlier data is kept.
    const Case cases[] = {
        {"killed while copying", "copying", 1},
        {"killed once the new files were in place", "installed", 0},
        {"no install under way", nullptr, 0},
    };
    const fs::path databases = root() / "databases";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeArchiveTestFile(target() / "store_311.db", "old store");
        writeArchiveTestFile(target() / "12" / "enterprise_12.db", "old enterprise");
        writeArchiveTestFile(target() / "store_311.db.offline-copy", std::string(4096, 'n'));
        writeArchiveTestFile(target() / "12" / "enterprise_12.db.offline-copy", std::string(4096, 'n'));
        writeArchiveTestZip(zip(), kPackage);
        const fs::path unzipped = root() / "work" / "PK-311-1_12_311_unzip";
        writeArchiveTestFile(unzipped / "store_311.db", newStore);
        // The mark holds three lines: the step reached, the zip and the unpacked folder. The last
        // two lie outside the databases folder, and the query names only that folder, so the mark
        // is what leads to them.
        if (c.step)
            writeArchiveTestFile(
                target() / ".offline-package-install",
                std::string(c.step) + "\n" + zip().string() + "\n" + unzipped.string() + "\n");

        OfflinePackageCutRefreshQueryMessage query;
        // This is the parent of the target: the query has to find the mark one level down, in
        // "offline".
        query.databasesDir = databases.string();
        EXPECT_EQ(ok<int64_t>(query), c.kept);
        EXPECT_EQ(readArchiveTestFile(target() / "store_311.db"), "old store");
        EXPECT_EQ(readArchiveTestFile(target() / "12" / "enterprise_12.db"), "old enterprise");
        // With no mark the very same files stay where they are, so it is the mark and not the file
        // names that sets off the removal.
        EXPECT_EQ(fs::exists(target() / "store_311.db.offline-copy"), !c.step);
        EXPECT_EQ(fs::exists(target() / "12" / "enterprise_12.db.offline-copy"), !c.step);
        EXPECT_EQ(fs::exists(zip()), !c.step);
        EXPECT_EQ(fs::exists(unzipped), !c.step);
        EXPECT_FALSE(fs::exists(target() / ".offline-package-install"));
        // The first query removed the mark, so the "copying" case answers 1 and then 0. A caller
        // has to keep the first answer.
        EXPECT_EQ(ok<int64_t>(query), 0) << "told once";
        // The case without a mark leaves its files in place, so they are cleared here to keep the
        // cases independent of their order.
        fs::remove_all(root() / "work");
        fs::remove_all(target());
        fs::remove_all(zip().parent_path());
    }
}

TEST_F(OfflinePackageUnzipTest, FailuresAreResultsAndLeaveWhatTheyShould) {
    // "own" is the digest of the zip just written. The upper-case form has the same value and is
    // still expected to fail, so the comparison is bound to lower-case digests.
    enum class Checksum { wrong, own, ownInUpperCase };
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> entries;  // none: no zip file at all
        bool scratchExists;
        Checksum checksum;
        const char* expected;
        bool zipStays;
        const char* line;  // the info line of the outcome; none: an error line
    };
    // The path lies below root(), so an unpack that obeyed it would still write inside the test's
    // folder, where the check below would find it.
    const std::string absolute = (root() / "escaped-absolute.txt").string();
    const Case cases[] = {
        {"missing zip, no scratch folder",
         {},
         false,
         Checksum::wrong,
         "fileNotFound",
         false,
         "解压文件不存在"},
        {"missing zip, leftovers in the scratch folder",
         {},
         true,
         Checksum::wrong,
         "fileNotFound",
         false,
         "解压文件不存在"},
        // a zip that failed is removed: the retry fetches it again
        {"wrong checksum", kPackage, true, Checksum::wrong, "verificationFailed", false, "文件MD5校验失败"},
        {"upper-case checksum", kPackage, false, Checksum::ownInUpperCase, "verificationFailed", false,
         "文件MD5校验失败"},
        {"entry leading out of the folder",
         {{"store_1.db", "1"}, {"../escaped.txt", "2"}},
         true,
         Checksum::own,
         "unzipFailed",
         false,
         nullptr},
        {"absolute entry", {{absolute, "2"}}, true, Checksum::own, "unzipFailed", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root() / "download");
        fs::remove_all(root() / "work");
        if (!c.entries.empty()) writeArchiveTestZip(zip(), c.entries);
        if (c.scratchExists) writeArchiveTestFile(scratch() / "old" / "left.db", "left");
        // This fixed text serves the wrong checksum and the missing zip alike. The two other
        // choices read the zip, so they suit only cases with entries.
        std::string md5 = "0123456789abcdef0123456789abcdef";
        if (c.checksum == Checksum::own) md5 = archiveTestMd5(zip());
        if (c.checksum == Checksum::ownInUpperCase)
            md5 = QString::fromStdString(archiveTestMd5(zip())).toUpper().toStdString();

        FileWorkLines lines;
        EXPECT_EQ(outcome(unzip(md5)), c.expected);
        EXPECT_EQ(fs::exists(zip()), c.zipStays);
        EXPECT_FALSE(fs::exists(scratch())) << "a failed install leaves no scratch folder";
        EXPECT_FALSE(fs::exists(target()));
        // From work/scratch, the entry "../escaped.txt" would land at work/escaped.txt.
        EXPECT_FALSE(fs::exists(root() / "work" / "escaped.txt"));
        EXPECT_FALSE(fs::exists(absolute));
        syncRoundTrip(worker);
        // A missing zip and a wrong checksum are ordinary outcomes, logged as info with no error.
        // A failed unpack logs exactly one error instead.
        if (c.line) {
            EXPECT_NE(std::find(lines.info.begin(), lines.info.end(), c.line), lines.info.end());
            EXPECT_TRUE(lines.errors.empty());
        } else {
            ASSERT_EQ(lines.errors.size(), 1u);
            EXPECT_TRUE(lines.errors[0].message.starts_with("解压文件失败==="));
        }
        // The line about creating the scratch folder is expected exactly when the folder was not
        // there before, even if the zip is missing.
        const bool created = std::find(lines.info.begin(), lines.info.end(),
                                       "创建解压目录：" + scratch().string()) != lines.info.end();
        EXPECT_EQ(created, !c.scratchExists);
    }
}

TEST_F(OfflinePackageUnzipTest, ADamagedArchiveFailsAndASecondUnzipStartsFromAnEmptyScratchFolder) {
    // a flipped byte in the compressed data fails the CRC after part of the package was written
    std::string noise(20000, '\0');
    // Varied bytes compress badly, so the data stays long enough for offset 200 to fall inside it.
    // 20,000 zeros would shrink to a few dozen bytes.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
    writeArchiveTestZip(zip(), {{"first.db", "first"}, {"second.bin", noise}});
    {
        std::fstream f(zip(), std::ios::in | std::ios::out | std::ios::binary);
        f.seekg(200);
        char byte = 0;
        f.read(&byte, 1);
        // The read moved the position to 201, and a file stream also needs a seek between reading
        // and writing.
        f.seekp(200);
        // XOR with a value other than zero changes the byte whatever it was.
        byte = static_cast<char>(byte ^ 0x5a);
        f.write(&byte, 1);
    }
    // The digest is taken after the damage, so the checksum matches and the failure has to come
    // from a later step.
    EXPECT_EQ(outcome(unzipWithRightChecksum()), "unzipFailed");
    EXPECT_FALSE(fs::exists(scratch()));  // what was written before the failure is removed
    EXPECT_FALSE(fs::exists(target()));

    writeArchiveTestFile(zip(), "this is no archive");
    EXPECT_EQ(outcome(unzipWithRightChecksum()), "unzipFailed");

    writeArchiveTestZip(zip(), kPackage);
    EXPECT_EQ(outcome(unzipWithRightChecksum()), "successful");
    EXPECT_EQ(readArchiveTestFile(target() / "store_311.db"), newStore);
    EXPECT_FALSE(fs::exists(target() / "first.db"));
    EXPECT_FALSE(fs::exists(target() / "second.bin"));
}

// Hostile packages fail the install before the target is touched, and leave no partial files.
TEST_F(OfflinePackageUnzipTest, HostilePackagesFailAndLeaveTheTargetAsItWas) {
    enum class Shape { entries, link, oversized, manyEmptyFiles };
    struct Case {
        const char* name;
        Shape shape;
        std::vector<std::pair<std::string, std::string>> entries;
        const char* why;  // part of the logged error
        // 1000 is less than one default SQLite page of 4096 bytes, so the case that sets it goes
        // over the limit with an ordinary database.
        int64_t maxBytes = kOfflinePackageMaxBytes;
    };
    // The first half keeps the intact SQLite header, so a look at the opening bytes alone would
    // not tell this file from a whole one.
    const std::string halfStore = newStore.substr(0, newStore.size() / 2);
    const Case cases[] = {
        {"a link named as the store database", Shape::link, {}, "link entry"},
        {"declared sizes of terabytes", Shape::oversized, {}, "more than the 16 entries allowed"},
        {"20,000 empty files", Shape::manyEmptyFiles, {}, "more than the 16 entries allowed"},
        {"a file no package holds",
         Shape::entries,
         {{"store_311.db", newStore}, {"images/a.png", "png"}},
         "entry not allowed in the package: images/a.png"},
        {"databases adding up past the maximum",
         Shape::entries,
         {{"store_311.db", newStore}},
         "at most 1000 are allowed",
         1000},
        {"a database that is no SQLite file",
         Shape::entries,
         {{"store_311.db", "SQLite format 3 but not really"}},
         "store_311.db is"},
        {"a truncated database after a good one",
         Shape::entries,
         {{"12/enterprise_12.db", newEnterprise}, {"store_311.db", halfStore}},
         "store_311.db is"},
    };
    // Written once for all cases: a case that changed the target would fail its own checks, and
    // the later ones would not hide it.
    writeArchiveTestFile(target() / "store_311.db", "old store");
    writeArchiveTestFile(target() / "12" / "enterprise_12.db", "old enterprise");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root() / "download");
        switch (c.shape) {
            case Shape::entries:
                writeArchiveTestZip(zip(), c.entries);
                break;
            case Shape::link:
                writeOfflineLinkZip(zip(), "store_311.db", "/etc/passwd");
                break;
            case Shape::oversized:
                writeOfflineOversizedZip(zip());
                break;
            case Shape::manyEmptyFiles: {
                std::vector<std::pair<std::string, std::string>> empty;
                // The names have the form of a store database, so it is the number of entries that
                // must stop this package.
                for (int i = 0; i < 20000; ++i) empty.emplace_back("store_" + std::to_string(i) + ".db", "");
                writeArchiveTestZip(zip(), empty);
                break;
            }
        }
        FileWorkLines lines;
        auto limited = message(archiveTestMd5(zip()));
        limited.maxBytes = c.maxBytes;
        EXPECT_EQ(outcome(ok<UnZipOfflinePackageResult>(limited)), "unzipFailed");
        EXPECT_FALSE(fs::exists(zip()));
        EXPECT_FALSE(fs::exists(scratch()));
        EXPECT_EQ(readArchiveTestFile(target() / "store_311.db"), "old store");
        // In the last case a good enterprise database comes first in the zip, yet the old one must
        // remain: a valid file may not be installed before the others are checked.
        EXPECT_EQ(readArchiveTestFile(target() / "12" / "enterprise_12.db"), "old enterprise");
        syncRoundTrip(worker);
        ASSERT_EQ(lines.errors.size(), 1u);
        EXPECT_TRUE(lines.errors[0].message.starts_with("解压文件失败===")) << lines.errors[0].message;
        // The outcome is the same word in every case, so only the logged reason shows that a
        // package was refused for the defect it was built with.
        EXPECT_NE(lines.errors[0].message.find(c.why), std::string::npos) << lines.errors[0].message;
    }
}

// The zip is a pipe that the test fills only after another request was answered: the checksum
// is read off the sync thread.
TEST_F(OfflinePackageUnzipTest, OtherRequestsAreAnsweredWhileThePackageIsRead) {
    fs::create_directories(zip().parent_path());
    // Opening a pipe for reading blocks until someone opens it for writing, so the request can't
    // finish before the test lets it.
    ASSERT_EQ(mkfifo(zip().c_str(), 0600), 0);
    std::optional<OfflineAnswer> unzipped;
    auto unzipping = sendOfflinePackage(&worker, message("0123456789abcdef0123456789abcdef"), &unzipped);
    syncRoundTrip(worker);
    bool checked = false;
    auto checking = sendUploadedCheck(&worker, &checked);
    EXPECT_TRUE(waitUntil([&] { return checked; }));
    // Nothing has opened the pipe for writing yet, so an answer here would mean that the zip was
    // never read.
    EXPECT_FALSE(unzipped);

    // This open in turn waits for a reader, and it is what releases the pending request.
    const int fd = ::open(zip().c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    const std::string bytes = "not yet a package";
    // The bytes don't match the digest that was sent, hence verificationFailed below. The reader
    // sees the end of the file only once the descriptor is closed.
    EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    ::close(fd);
    ASSERT_TRUE(waitUntil([&] { return unzipped.has_value(); }));
    ASSERT_TRUE(unzipped->isRight());
    EXPECT_EQ(outcome(unzipped->right()), "verificationFailed");
}

}  // namespace
}  // namespace data_module::testing
