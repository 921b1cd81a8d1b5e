/*
 * Tests packing with ZipPath and unpacking with UnzipToDirectory and UnzipBytesToDirectory,
 * looking at the result, the printed text and the files on disk. Archives made by ZipPath are read
 * back byte by byte with ParseStoredArchive; archives to unpack are built with WriteZip and
 * sometimes damaged afterwards. Capture wraps the calls so that both output streams can be
 * compared exactly. The folder tests work in a temporary folder owned by the fixture.
 */
#include "diff/src/folder_archive.h"

#include <gtest/gtest.h>
#include <unzip.h>
#include <zip.h>
#include <zlib.h>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "diff/src/fs_util.h"
#include "diff/test/support/fixtures.h"

using namespace diff;
using namespace diff_test;
namespace fs = std::filesystem;

namespace {

// Reads two bytes, low byte first: 50 4b gives 0x4b50. The at() calls throw when an archive ends
// too early, so a short one fails the test instead of being read past its end.
std::uint32_t Le16(const Bytes& b, std::size_t at) {
    return b.at(at) | b.at(at + 1) << 8;
}
// Joins two 16-bit halves, low half first: 50 4b 03 04 gives 0x4b50 | 0x0403 << 16 = 0x04034b50,
// the local header signature.
std::uint32_t Le32(const Bytes& b, std::size_t at) {
    return Le16(b, at) | Le16(b, at + 2) << 16;
}

struct ParsedEntry {
    std::string name;
    Bytes data;
};

// Walks the archive field by field and checks every header value the server's
// patch depends on; returns the entries in archive order.
std::vector<ParsedEntry> ParseStoredArchive(const Bytes& zip) {
    // The checks are EXPECT, not ASSERT, because a fatal gtest assertion can only be used in a
    // function returning void. The walk therefore goes on after a mismatch, and one run may report
    // several.
    std::vector<ParsedEntry> entries;
    std::vector<std::size_t> offsets;
    std::size_t at = 0;
    // Entries lie back to back, so the loop runs until another signature turns up, normally that
    // of the first central header.
    while (Le32(zip, at) == 0x04034b50) {
        SCOPED_TRACE("local header at " + std::to_string(at));
        EXPECT_EQ(Le16(zip, at + 4), 20u);  // version needed
        EXPECT_EQ(Le16(zip, at + 6), 0u);   // flags
        EXPECT_EQ(Le16(zip, at + 8), 0u);   // stored
        EXPECT_EQ(Le16(zip, at + 10), 0u);  // time
        // The date is a constant, like the time before it, so file times cannot leak into the
        // archive.
        EXPECT_EQ(Le16(zip, at + 12), 0x0020u);
        const std::uint32_t crc = Le32(zip, at + 14);
        const std::uint32_t size = Le32(zip, at + 18);
        // Stored data is not compressed, so the packed and unpacked sizes must be equal.
        EXPECT_EQ(Le32(zip, at + 22), size);
        const std::uint32_t nameLength = Le16(zip, at + 26);
        EXPECT_EQ(Le16(zip, at + 28), 0u);  // extra field
        ParsedEntry entry;
        entry.name.assign(zip.begin() + static_cast<long>(at + 30),
                          zip.begin() + static_cast<long>(at + 30 + nameLength));
        const std::size_t dataAt = at + 30 + nameLength;
        entry.data.assign(zip.begin() + static_cast<long>(dataAt),
                          zip.begin() + static_cast<long>(dataAt + size));
        EXPECT_EQ(crc, crc32(0, entry.data.data(), static_cast<uInt>(entry.data.size())));
        // Kept for the second pass, where each central header must point back to its local header.
        offsets.push_back(at);
        entries.push_back(std::move(entry));
        // The next header must follow the data directly. An entry "sub/y" holding "why" takes 30 +
        // 5 + 3 = 38 bytes.
        at = dataAt + size;
    }
    const std::size_t directoryAt = at;
    // Central headers must come in the same order as the local ones and repeat their CRC, sizes
    // and name length.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE("central header of " + entries[i].name);
        EXPECT_EQ(Le32(zip, at), 0x02014b50u);
        EXPECT_EQ(Le16(zip, at + 4), 0u);   // version made by
        EXPECT_EQ(Le16(zip, at + 6), 20u);  // version needed
        EXPECT_EQ(Le16(zip, at + 8), 0u);
        EXPECT_EQ(Le16(zip, at + 10), 0u);
        EXPECT_EQ(Le16(zip, at + 12), 0u);
        EXPECT_EQ(Le16(zip, at + 14), 0x0020u);
        EXPECT_EQ(Le32(zip, at + 16),
                  crc32(0, entries[i].data.data(), static_cast<uInt>(entries[i].data.size())));
        EXPECT_EQ(Le32(zip, at + 20), entries[i].data.size());
        EXPECT_EQ(Le32(zip, at + 24), entries[i].data.size());
        EXPECT_EQ(Le16(zip, at + 28), entries[i].name.size());
        EXPECT_EQ(Le16(zip, at + 30), 0u);  // extra
        EXPECT_EQ(Le16(zip, at + 32), 0u);  // comment
        EXPECT_EQ(Le16(zip, at + 34), 0u);  // disk
        EXPECT_EQ(Le16(zip, at + 36), 0u);  // internal attributes
        EXPECT_EQ(Le32(zip, at + 38), 0u);  // external attributes
        EXPECT_EQ(Le32(zip, at + 42), offsets[i]);
        // A central header is 46 fixed bytes plus the name, as extra field and comment were
        // checked to be empty: 51 bytes for "sub/y".
        at += 46 + entries[i].name.size();
    }
    EXPECT_EQ(Le32(zip, at), 0x06054b50u);
    // Two counts, the entries on this disk and those in the whole archive; they agree because the
    // archive has a single part.
    EXPECT_EQ(Le16(zip, at + 8), entries.size());
    EXPECT_EQ(Le16(zip, at + 10), entries.size());
    // Here "at" has reached the end record, so its distance from directoryAt is the size of the
    // central directory.
    EXPECT_EQ(Le32(zip, at + 12), at - directoryAt);
    EXPECT_EQ(Le32(zip, at + 16), directoryAt);
    EXPECT_EQ(Le16(zip, at + 20), 0u);  // no comment
    // The end record is 22 bytes when it has no comment, and nothing may follow it.
    EXPECT_EQ(at + 22, zip.size());
    return entries;
}

// Outcome of one call together with all it printed, so a test can compare messages and also show
// err when the call fails unexpectedly.
struct Captured {
    bool ok;
    std::string out;
    std::string err;
};

// Both captures must start before the call and are ended by fetching their text. Captured text
// does not reach the console, which is why the tests add run.err to their own failure messages.
template <typename Call>
Captured Capture(Call call) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const bool ok = call();
    std::string out = testing::internal::GetCapturedStdout();
    return {ok, out, testing::internal::GetCapturedStderr()};
}

// A zip written entry by entry, for names the packer never makes.
void WriteZip(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    // Creates the archive anew, replacing one at the same path. The ASSERTs leave only this
    // helper: the test is marked as failed, but its caller carries on.
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_TRUE(zip);
    for (const auto& [name, content] : entries) {
        zip_fileinfo info{};
        // Method 0 stores the content as it is, with no extra field. An entry's data therefore
        // starts 30 bytes plus the name length after its header, and the tests that damage single
        // bytes count on this.
        ASSERT_EQ(zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, -1),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// gtest builds a new fixture for each test, so every test starts with an empty folder of its own,
// removed when the fixture is destroyed.
class FolderArchiveTest : public testing::Test {
protected:
    fs::path root() const { return fs::path(dir_.path().toStdString()); }
    QTemporaryDir dir_;
};

TEST(NameOrderLessTest, SortsAsAnNtfsFolderLists) {
    struct Case {
        const char* first;
        const char* second;
    };
    // Upper-casing decides several pairs. 'B' (0x42) comes before '_' (0x5F), while 'b' (0x62)
    // would come after it. Likewise "ж" (U+0436) folds to U+0416, before "Я" (U+042F); unfolded it
    // would come after.
    constexpr Case kCases[] = {
        {"A.txt", "b.txt"},                      // case does not decide
        {"a.txt", "B.txt"}, {"A.txt", "a2"},     // '.' before '2'
        {"aB", "a_b"},                           // letters compare upper-cased, so before '_'
        {"Z", "_z"},        {"F.txt", "é.txt"},  // U+00C9 after every ASCII letter
        {"é1", "É2"},                            // é folds to É
        {"ж", "Я"},                              // Cyrillic folds too
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.first) + " < " + c.second);
        EXPECT_TRUE(NameOrderLess(c.first, c.second));
        // The reverse must be false as well, or an order that answers true for everything would
        // pass.
        EXPECT_FALSE(NameOrderLess(c.second, c.first));
    }
    // Exactly one of the two calls must be true. If both were false the names would count as
    // equal, and their place in an archive could depend on the order in which the folder was read.
    EXPECT_NE(NameOrderLess("é", "É"), NameOrderLess("É", "é")) << "equal folded names still get an order";
    // A name is not less than itself; sorting with a comparison needs that.
    EXPECT_FALSE(NameOrderLess("x", "x"));
}

TEST_F(FolderArchiveTest, PacksStoredEntriesInNameOrder) {
    // The files are made out of name order, so the expected order can't come from creation order.
    const fs::path folder = root() / "data";
    WriteText(folder / "b.txt", "bee");
    WriteText(folder / "sub" / "Z", "zed");
    WriteText(folder / "A.txt", "ay");
    WriteText(folder / "a_b", "underscore");
    WriteText(folder / "sub" / "y", "why");
    // 70000 is 0x11170, too large for 16 bits, so the upper half of the size fields is in use for
    // this entry.
    WriteBytes(folder / "a2" / "x.bin", RandomBytes(70000, 3));
    WriteText(folder / "aB", "upper b");
    WriteText(folder / "empty.dat", "");
    // Folders without files leave no trace: neither name appears in the expected order below.
    fs::create_directories(folder / "emptydir" / "deeper");

    const fs::path archive = root() / "old.zip";
    const Captured run = Capture([&] { return ZipPath(folder.string(), archive.string()); });
    ASSERT_TRUE(run.ok) << run.err;
    // Files and folders are sorted together on each level, and a folder's content stands at the
    // folder's place. So "a2/x.bin" comes between "A.txt" and "aB", and "sub/y" before "sub/Z"
    // because case is folded there too.
    const std::vector<std::string> order = {"A.txt", "a2/x.bin",  "aB",    "a_b",
                                            "b.txt", "empty.dat", "sub/y", "sub/Z"};
    std::string expectedOut;
    for (const auto& name : order) expectedOut += "add file: " + name + "\n";
    EXPECT_EQ(run.out, expectedOut);

    const auto entries = ParseStoredArchive(ReadBytes(archive));
    // Must be fatal, since the loop below indexes entries by the length of order.
    ASSERT_EQ(entries.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(entries[i].name, order[i]);
        EXPECT_EQ(entries[i].data, ReadBytes(folder / order[i]));
    }

    // Other zip readers accept it as it is.
    QProcess unzip;
    // Needs the unzip program on the machine. The wait is false when the program cannot start or
    // runs over 30 seconds; with -t it checks the entries without writing them.
    unzip.start("unzip", {"-t", QString::fromStdString(archive.string())});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    EXPECT_EQ(unzip.exitCode(), 0) << unzip.readAll().toStdString();
    QProcess python;
    // testzip reads every entry and returns None when no CRC is wrong. A failed assert gives a
    // non-zero exit code, and the printed names show that the order survives in another reader.
    python.start("python3", {"-c",
                             "import sys, zipfile\n"
                             "z = zipfile.ZipFile(sys.argv[1])\n"
                             "assert z.testzip() is None\n"
                             "print(','.join(z.namelist()))\n",
                             QString::fromStdString(archive.string())});
    ASSERT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    EXPECT_EQ(python.readAllStandardOutput().trimmed().toStdString(),
              "A.txt,a2/x.bin,aB,a_b,b.txt,empty.dat,sub/y,sub/Z");
}

// The server computes the patch against these bytes: the same content must give the
// same archive whatever order the files were made in and whatever their times.
TEST_F(FolderArchiveTest, PacksTheSameFolderToTheSameBytes) {
    const std::vector<std::pair<std::string, std::string>> files = {{"lib/app.so", "binary"},
                                                                    {"assets/Font.ttf", "font"},
                                                                    {"assets/font2.ttf", "font2"},
                                                                    {"icu.dat", "icu"},
                                                                    {"assets/img/a.png", "png"}};
    const fs::path first = root() / "first";
    const fs::path second = root() / "second";
    for (const auto& [name, content] : files) WriteText(first / name, content);
    // The second folder gets the same files in reverse order, with times 1000 hours back and mode
    // 0600. No mode can show in the archive, as its external attributes are zero.
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        WriteText(second / it->first, it->second);
        fs::last_write_time(second / it->first, fs::file_time_type::clock::now() - std::chrono::hours(1000));
        fs::permissions(second / it->first, fs::perms::owner_read | fs::perms::owner_write);
    }
    ASSERT_TRUE(Capture([&] { return ZipPath(first.string(), (root() / "1.zip").string()); }).ok);
    ASSERT_TRUE(Capture([&] { return ZipPath(second.string(), (root() / "2.zip").string()); }).ok);
    // Compares whole archives, so a single differing header byte fails the test.
    EXPECT_EQ(ReadBytes(root() / "1.zip"), ReadBytes(root() / "2.zip"));
}

TEST_F(FolderArchiveTest, PacksASingleFileUnderItsOwnName) {
    WriteText(root() / "some" / "single.bin", "only me");
    const Captured run = Capture(
        [&] { return ZipPath((root() / "some" / "single.bin").string(), (root() / "out.zip").string()); });
    ASSERT_TRUE(run.ok) << run.err;
    // A single file prints no "add file" line, unlike the files of a folder.
    EXPECT_EQ(run.out, "");
    const auto entries = ParseStoredArchive(ReadBytes(root() / "out.zip"));
    ASSERT_EQ(entries.size(), 1u);
    // The parent folder "some" is not part of the entry name.
    EXPECT_EQ(entries[0].name, "single.bin");
    EXPECT_EQ(entries[0].data, BytesOf("only me"));
}

TEST_F(FolderArchiveTest, RefusesWhatCannotBePacked) {
    fs::create_directories(root() / "empty");
    // Has subfolders but no file at any depth, which counts as empty just like the folder above.
    fs::create_directories(root() / "hollow" / "a" / "b");
    // A fifo exists but is neither a file nor a folder, so it gets a message other than that for a
    // missing path.
    ASSERT_EQ(::mkfifo((root() / "fifo").c_str(), 0600), 0);
    fs::create_directories(root() / "links");
    WriteText(root() / "links" / "a.txt", "fine");
    // Opens like a file and fails on the first read.
    fs::create_symlink("/proc/self/mem", root() / "links" / "z.mem");

    // archiveWritten says whether an output file is left after the refusal. Only the read error
    // leaves one; the other sources are refused without a file appearing.
    struct Case {
        std::string source;
        std::string err;
        bool archiveWritten;
    };
    const std::string missing = (root() / "missing").string();
    const Case kCases[] = {
        {(root() / "empty").string(), "no file to zip\n", false},
        {(root() / "hollow").string(), "no file to zip\n", false},
        {missing, "路径不存在: " + missing + "\n", false},
        {(root() / "fifo").string(), "不支持的路径类型: " + (root() / "fifo").string() + "\n", false},
        {(root() / "links").string(),
         "Error reading file: \"" + (root() / "links" / "z.mem").string() + "\"\n", true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.source);
        const fs::path archive = root() / "out.zip";
        // Clears what an earlier case left, so the existence check below speaks for this case
        // alone.
        fs::remove(archive);
        const Captured run = Capture([&] { return ZipPath(c.source, archive.string()); });
        EXPECT_FALSE(run.ok);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(fs::exists(archive), c.archiveWritten);
    }
}

// Links to folders are followed, also to one packed elsewhere already; only a link
// back into the walked path stops the packing, with one line naming it.
TEST_F(FolderArchiveTest, FollowsFolderLinksButStopsAtALoop) {
    const fs::path folder = root() / "data";
    WriteText(folder / "a.txt", "a");
    WriteText(folder / "sub" / "s.txt", "s");
    WriteText(root() / "outside" / "o.txt", "o");
    // A relative link target is resolved from the folder holding the link, so data/again leads to
    // data/sub and s.txt is packed twice, once under each name.
    fs::create_symlink("sub", folder / "again");
    fs::create_symlink(root() / "outside", folder / "linked");

    const Captured packed = Capture([&] { return ZipPath(folder.string(), (root() / "ok.zip").string()); });
    ASSERT_TRUE(packed.ok) << packed.err;
    EXPECT_EQ(packed.out,
              "add file: a.txt\nadd file: again/s.txt\nadd file: linked/o.txt\nadd file: sub/s.txt\n");

    // Now data/sub/up leads to data itself, a folder still being walked, unlike the two links
    // above.
    fs::create_symlink("..", folder / "sub" / "up");
    const fs::path archive = root() / "loop.zip";
    const Captured loop = Capture([&] { return ZipPath(folder.string(), archive.string()); });
    EXPECT_FALSE(loop.ok);
    // "again" reaches sub/up first.
    EXPECT_EQ(loop.err,
              "Link leads back into a folder being packed: " + (folder / "again" / "up").string() + "\n");
    // Unlike a read error, a loop leaves no archive behind.
    EXPECT_FALSE(fs::exists(archive));
}

TEST_F(FolderArchiveTest, UnpacksFilesAndFoldersAndSkipsEmptyNames) {
    const fs::path archive = root() / "new.zip";
    // Each entry covers one rule: a trailing slash makes a folder, an empty name is skipped, a
    // backslash separates folders like a slash, and an empty entry still makes a file.
    WriteZip(archive, {{"folder/", ""},
                       {"", "nameless"},
                       {"a/b.txt", "nested"},
                       {"x\\y.txt", "backslash"},
                       {"top.txt", "short"},
                       {"empty.txt", ""}});
    const fs::path out = root() / "out";
    // Longer than the new content "short", so old bytes would show at the end if the file were not
    // cut on writing.
    WriteText(out / "top.txt", "a much longer old content");
    WriteText(out / "keep.txt", "untouched");

    const Captured run = Capture([&] { return UnzipToDirectory(archive.string(), out.string()); });
    ASSERT_TRUE(run.ok) << run.err;
    // The nameless entry is announced too, with nothing after the colon, before the skip message
    // goes to the error stream.
    EXPECT_EQ(run.out,
              "Extracting: folder/\nExtracting: \nExtracting: a/b.txt\nExtracting: x\\y.txt\n"
              "Extracting: top.txt\nExtracting: empty.txt\n");
    EXPECT_EQ(run.err, "Skipping empty file name entry.\n");
    // Asked for separately, because the content list below holds files only.
    EXPECT_TRUE(fs::is_directory(out / "folder"));
    const std::vector<std::pair<std::string, Bytes>> expected = {{"a/b.txt", BytesOf("nested")},
                                                                 {"empty.txt", BytesOf("")},
                                                                 {"keep.txt", BytesOf("untouched")},
                                                                 {"top.txt", BytesOf("short")},
                                                                 {"x/y.txt", BytesOf("backslash")}};
    // Covers the whole output folder, so a stray extra file fails the test as well, and keep.txt
    // must have survived.
    EXPECT_EQ(FolderContents(out), expected);
}

TEST_F(FolderArchiveTest, RefusesEntriesOutsideTheOutputFolder) {
    // Two levels deep, so names that climb one level land in root()/deep, still inside the
    // temporary folder, where the checks below can look for them.
    const fs::path out = root() / "deep" / "out";
    fs::create_directories(out);
    // Backslashes count as separators here too: "ok/..\\..\\evil.txt" enters ok, leaves it, then
    // climbs above out. Rooted names and a drive prefix are refused in the same way.
    for (const std::string name : {"../evil.txt", "a/../../evil.txt", "/evil.txt", "\\evil.txt",
                                   "C:/evil.txt", "..\\evil.txt", "ok/..\\..\\evil.txt"}) {
        SCOPED_TRACE(name);
        // The bad name comes second, so it must be caught even after a good entry.
        WriteZip(root() / "bad.zip", {{"fine.txt", "ok"}, {name, "escaped"}});
        const Captured run =
            Capture([&] { return UnzipToDirectory((root() / "bad.zip").string(), out.string()); });
        EXPECT_FALSE(run.ok);
        // The message shows the name as stored in the archive, with its backslashes and dots.
        EXPECT_EQ(run.err, "Entry would be written outside the output folder: " + name + "\n");
        EXPECT_FALSE(fs::exists(root() / "deep" / "evil.txt"));
        EXPECT_FALSE(fs::exists(root() / "evil.txt"));
        EXPECT_FALSE(fs::exists("/evil.txt"));
    }
}

TEST_F(FolderArchiveTest, FailsOnDamagedArchivesAndFailedWrites) {
    const fs::path out = root() / "out";
    fs::create_directories(out);

    WriteZip(root() / "crc.zip", {{"data.bin", "0123456789"}});
    Bytes damaged = ReadBytes(root() / "crc.zip");
    // The header takes 30 bytes and "data.bin" 8, so this is offset 42, the digit '4'. The stored
    // CRC stays as it was and no longer fits the data.
    damaged[30 + 8 + 4] ^= 0xFF;  // a data byte of the stored entry
    WriteBytes(root() / "crc.zip", damaged);

    WriteZip(root() / "none.zip", {});
    WriteZip(root() / "directory.zip", {{"a.txt", "abc"}});
    Bytes badDirectory = ReadBytes(root() / "directory.zip");
    // "a.txt" has 5 letters and "abc" 3, so the central header starts at 38. The end record is
    // intact: the archive still opens and fails only when its first entry is looked up, hence a
    // different message from text.zip.
    badDirectory[30 + 5 + 3] = 'X';  // the central header's signature
    WriteBytes(root() / "directory.zip", badDirectory);
    WriteText(root() / "text.zip", "not a zip archive at all");
    // One character more than the message shows: the expected text has the name cut to 1023.
    WriteZip(root() / "long.zip", {{std::string(1024, 'n'), "x"}});
    WriteZip(root() / "full.zip", {{"full/dev", std::string(100000, 'x')}});
    fs::create_directories(out / "full");
    // The entry "full/dev" is written through this link to a device that opens normally but
    // reports a full disk on writing.
    fs::create_symlink("/dev/full", out / "full" / "dev");

    struct Case {
        const char* archive;
        std::string err;
    };
    const std::string path = root().string() + "/";
    const Case kCases[] = {
        {"crc.zip", "Damaged entry in ZIP (CRC mismatch): data.bin\n"},
        {"none.zip", "Cannot open ZIP file: " + path + "none.zip\n"},  // the reader refuses zero entries
        {"directory.zip", "ZIP file is empty or invalid: " + path + "directory.zip\n"},
        {"text.zip", "Cannot open ZIP file: " + path + "text.zip\n"},
        {"missing.zip", "Cannot open ZIP file: " + path + "missing.zip\n"},
        {"long.zip", "ZIP entry name too long: " + std::string(1023, 'n') + "\n"},
        {"full.zip", "Failed to write output file: \"" + (out / "full" / "dev").string() + "\"\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.archive);
        // All cases share one output folder. Only full.zip has an entry below "full", so the link
        // does not affect the others.
        const Captured run = Capture([&] { return UnzipToDirectory(path + c.archive, out.string()); });
        EXPECT_FALSE(run.ok);
        EXPECT_EQ(run.err, c.err);
    }
}

// The tool unpacks the patched archive from memory: every archive, good, damaged or
// hostile, must give the same outcome, messages and files as unpacking its file.
TEST_F(FolderArchiveTest, UnpacksFromMemoryAsFromTheFile) {
    WriteZip(root() / "mixed.zip", {{"folder/", ""},
                                    {"", "nameless"},
                                    {"a/b.txt", "nested"},
                                    {"x\\y.txt", "backslash"},
                                    {"big.bin", std::string(300000, 'b')},
                                    {"empty.txt", ""}});
    // Climbs out of its own output folder, so both ways must refuse it after "fine.txt".
    WriteZip(root() / "escape.zip", {{"fine.txt", "ok"}, {"a/../../evil.txt", "escaped"}});
    WriteZip(root() / "crc.zip", {{"data.bin", "0123456789"}});
    Bytes damaged = ReadBytes(root() / "crc.zip");
    damaged[30 + 8 + 4] ^= 0xFF;
    WriteBytes(root() / "crc.zip", damaged);
    WriteZip(root() / "none.zip", {});
    WriteZip(root() / "directory.zip", {{"a.txt", "abc"}});
    Bytes badDirectory = ReadBytes(root() / "directory.zip");
    badDirectory[30 + 5 + 3] = 'X';
    WriteBytes(root() / "directory.zip", badDirectory);
    WriteText(root() / "text.zip", "not a zip archive at all");
    // A zero-length archive, so the memory call gets a size of 0.
    WriteText(root() / "empty.zip", "");
    WriteZip(root() / "long.zip", {{std::string(1024, 'n'), "x"}});
    Bytes cut = ReadBytes(root() / "mixed.zip");
    // The end record is 22 bytes, so 12 remain: its signature is there, but the directory's size
    // and offset are incomplete or gone.
    cut.resize(cut.size() - 10);  // the end record cut short
    WriteBytes(root() / "cut.zip", cut);

    for (const char* name : {"mixed.zip", "escape.zip", "crc.zip", "none.zip", "directory.zip", "text.zip",
                             "empty.zip", "long.zip", "cut.zip"}) {
        SCOPED_TRACE(name);
        const std::string archive = (root() / name).string();
        const Bytes bytes = ReadBytes(archive);
        // Each archive and each way gets its own folder, so leftovers from one run cannot hide a
        // difference in another.
        const fs::path fromFile = root() / "from_file" / name;
        const fs::path fromMemory = root() / "from_memory" / name;
        fs::create_directories(fromFile);
        fs::create_directories(fromMemory);
        const Captured file = Capture([&] { return UnzipToDirectory(archive, fromFile.string()); });
        const Captured memory = Capture([&] {
            // The archive path is passed along with the bytes, and messages naming the archive
            // must match those of the file call.
            return UnzipBytesToDirectory(bytes.data(), static_cast<std::int64_t>(bytes.size()), archive,
                                         fromMemory.string());
        });
        // No expected text is given here: the file call is the standard, and its own results are
        // checked in the tests above.
        EXPECT_EQ(memory.ok, file.ok);
        EXPECT_EQ(memory.out, file.out);
        EXPECT_EQ(memory.err, file.err);
        // Compared after failures as well, so both ways must leave the same files behind when they
        // stop partway.
        EXPECT_EQ(FolderContents(fromMemory), FolderContents(fromFile));
    }
}

}  // namespace
